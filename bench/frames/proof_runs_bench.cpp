// The twenty proof runs played headless: in this process, for the frames a
// second of the game's logic alone, and through the game's executable, one
// process a level on one core, start-up included, as the tests and the proof
// search use it.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_outcome.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/replay.hpp"
#include "platform/input/replay_player.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/build_list.hpp"
#include "scenes/reset_all.hpp"

extern char** environ;

namespace bench {
namespace {

std::string proofRun(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.replay", level);
    return (velmora::assetsDir() / "replays" / name).string();
}

// Plays the level's proof run to its end from fresh saves in `dataDir`; the
// frames it took, or -1 when it did not win.
std::int64_t playProofRun(int level, const std::string& dataDir) {
    velmora::resetAll();
    engine::Storage::setDataDirectory(dataDir);
    // The game's notes would come between the report's lines.
    engine::Log::setLevel(engine::LogLevel::Warning);
    engine::Engine& e = engine::Engine::reset();
    velmora::registerGameScenes(e.scenes());
    engine::ParsedReplay loaded = engine::Replay::load(proofRun(level));
    if (!loaded.replay) {
        return -1;
    }
    const std::int64_t inputFrames = loaded.replay->frameCount();
    engine::ReplayPlayer player(std::move(*loaded.replay));
    e.setInputSource(&player);
    e.scenes().openNow(level);
    std::int64_t frames = 0;
    {
        velmora::RunOutcome outcome;
        while (!outcome.over(inputFrames)) {
            e.runHeadlessFrames(1);
            ++frames;
        }
        if (outcome.result() != velmora::RunOutcome::Result::Won) {
            frames = -1;
        }
    }
    e.setInputSource(nullptr);
    e.scenes().closeActive();
    return frames;
}

// The frames the twenty runs take, as the run in this process counted them.
double provenFrames = 0.0;

void setRealTimeCounters(benchmark::State& state, double frames, double seconds) {
    state.counters["frames"] = frames;
    state.counters["frames_per_s"] = frames / seconds;
    state.counters["x_real_time"] = frames / 60.0 / seconds;
}

void BM_ProofRunsHeadless_InProcess(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no scratch folder for the saves");
        return;
    }
    double frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int level = velmora::kFirstLevelIndex; level <= velmora::kLevelCount; ++level) {
            std::error_code ignored;
            std::filesystem::remove_all(pattern, ignored);
            std::filesystem::create_directories(pattern, ignored);
            const std::int64_t played = playProofRun(level, pattern);
            if (played < 0) {
                state.SkipWithError(
                    ("the proof run of level " + std::to_string(level) + " did not win").c_str());
                break;
            }
            frames += static_cast<double>(played);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    velmora::resetAll();
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    provenFrames = frames;
    setRealTimeCounters(state, frames, seconds);
}
BENCHMARK(BM_ProofRunsHeadless_InProcess)->Iterations(1)->Unit(benchmark::kSecond);

// Runs the game with `args` and waits; its exit code, or -1.
int runGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string game = VELMORA_GAME;
    argv.push_back(game.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The game's result lines and log stay out of the report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Without a data folder of its own the game plays a replay on scratch
    // saves, which keeps the player's saves out of it.
    std::vector<char*> env;
    for (char** v = environ; *v != nullptr; ++v) {
        if (std::string(*v).rfind("VELMORA_DATA_DIR=", 0) != 0) {
            env.push_back(*v);
        }
    }
    env.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// One core for the whole run: the one this process is on.
class OneCore {
  public:
    OneCore() {
        sched_getaffinity(0, sizeof before_, &before_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneCore() { sched_setaffinity(0, sizeof before_, &before_); }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

  private:
    cpu_set_t before_{};
};

void BM_ProofRunsHeadless_TwentyProcessesOneCore(benchmark::State& state) {
    if (!std::filesystem::exists(VELMORA_GAME)) {
        state.SkipWithError("the game is not built beside the benchmarks");
        return;
    }
    OneCore pinned;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int level = velmora::kFirstLevelIndex; level <= velmora::kLevelCount; ++level) {
            if (runGame({"--headless", "--level", std::to_string(level), "--replay",
                         proofRun(level)}) != 0) {
                state.SkipWithError(
                    ("the proof run of level " + std::to_string(level) + " did not win").c_str());
                return;
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["seconds"] = seconds;
    if (provenFrames > 0.0) {
        setRealTimeCounters(state, provenFrames, seconds);
    }
}
BENCHMARK(BM_ProofRunsHeadless_TwentyProcessesOneCore)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
