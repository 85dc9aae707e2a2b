// What going back to a checkpoint costs a practice run, on the real level
// scenes: the level made again and its recorded frames played unseen to the
// checkpoint's frame. Run it on one core (taskset -c N), as the goal is set
// for one:
//
//   BM_PracticeGoBack/Level20At80s   back to a checkpoint 80 s into level 20 (< 100 ms)
//   BM_PracticeDeathToControl        a practice run of level 1 that dies: from the
//                                    death to the player's control again, in the
//                                    real time of a 60 Hz window (< 1 s)
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench_saves.hpp"
#include "core/game_manager.hpp"
#include "core/practice_run.hpp"
#include "core/run_mode.hpp"
#include "hud/practice_runner.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_rewind.hpp"
#include "platform/input/replay.hpp"
#include "platform/input/replay_player.hpp"
#include "scenes/build_list.hpp"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// A practice run of `level` driven by the first `pressed` frames of its proof
// run (nothing pressed after), on saves of its own.
class PracticeLevel {
  public:
    PracticeLevel(int level, std::int64_t pressed) {
        engine::ParsedReplay loaded = engine::Replay::load(proofRunPath(level).string());
        if (!loaded.replay) {
            error_ = loaded.error;
            return;
        }
        input_ = std::make_unique<engine::ReplayPlayer>(loaded.replay->firstFrames(pressed));
        engine::Engine& e = engine::Engine::reset();
        velmora::registerGameScenes(e.scenes());
        e.setInputSource(input_.get());
        velmora::RunMode::request(velmora::RunKind::Practice);
        e.scenes().openNow(level);
    }
    ~PracticeLevel() {
        engine::Engine& e = engine::Engine::instance();
        e.setInputSource(nullptr);
        e.scenes().closeActive();
    }
    PracticeLevel(const PracticeLevel&) = delete;
    PracticeLevel& operator=(const PracticeLevel&) = delete;

    const std::string& error() const { return error_; }

  private:
    BenchSaves saves_;
    std::string error_;
    std::unique_ptr<engine::ReplayPlayer> input_;
};

void BM_PracticeGoBack(benchmark::State& state, int level, std::int64_t frame) {
    PracticeLevel practice(level, frame);
    if (!practice.error().empty()) {
        state.SkipWithError(practice.error().c_str());
        return;
    }
    engine::Engine& e = engine::Engine::instance();
    e.runHeadlessFrames(static_cast<int>(frame));
    if (engine::SceneRewind::frame() != frame ||
        velmora::GameManager::Instance().CurrentStatus() != velmora::GameStatus::Play) {
        state.SkipWithError("the proof run is not running at the checkpoint's frame");
        return;
    }
    for (auto _ : state) {
        engine::SceneRewind::goBack(frame);
    }
    state.counters["frames"] = static_cast<double>(frame);
}

BENCHMARK_CAPTURE(BM_PracticeGoBack, Level20At80s, 20, std::int64_t{80 * 60})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// From the frame the character dies in to the first frame the player's input
// moves it again: the frames of the death it shows (at 60 a second, as a
// window paces them) and the real time of the frame that goes back.
void BM_PracticeDeathToControl(benchmark::State& state) {
    PracticeLevel practice(1, 60 * 14);
    if (!practice.error().empty()) {
        state.SkipWithError(practice.error().c_str());
        return;
    }
    engine::Engine& e = engine::Engine::instance();
    double worst = 0.0;
    double total = 0.0;
    int deaths = 0;
    for (auto _ : state) {
        // Runs to the next death.
        int frames = 0;
        while (velmora::GameManager::Instance().CurrentStatus() != velmora::GameStatus::Dead) {
            e.runHeadlessFrames(1);
            if (++frames > 60 * 120) {
                state.SkipWithError("the run did not die");
                return;
            }
        }
        const int returns = velmora::PracticeRun::returns();
        int shownFrames = 0;
        double lastFrameSeconds = 0.0;
        while (velmora::PracticeRun::returns() == returns) {
            const Clock::time_point start = Clock::now();
            e.runHeadlessFrames(1);
            lastFrameSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            ++shownFrames;
        }
        // The frame that went back is the last one; the ones before show the death.
        const double seconds =
            (shownFrames - 1) * engine::Engine::kHeadlessFrameTime + lastFrameSeconds;
        worst = std::max(worst, seconds);
        total += seconds;
        ++deaths;
    }
    state.counters["death_to_control_ms"] = 1e3 * total / std::max(deaths, 1);
    state.counters["worst_ms"] = 1e3 * worst;
}

BENCHMARK(BM_PracticeDeathToControl)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace bench
