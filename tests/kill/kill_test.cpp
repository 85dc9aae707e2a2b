// The real game, headless on level 1's proof run in a data folder of its own,
// killed with SIGKILL at many moments: inside every write window of every
// save it makes (stopped there by an injected fault, then killed), and at
// random moments of the run. After every kill each save is one of the
// versions the game wrote of it (or not there yet), never torn or empty, at
// most one temporary file is left, and the next start clears it.
//
// VELMORA_KILL_ROUNDS sets the number of kills at random moments (8; make
// soak asks for many more), VELMORA_KILL_SEED their seed.
//
// The windows are hit on purpose: VELMORA_TEST_WRITE_FAULT makes the game
// stop itself (SIGSTOP) at one stage of one of its writes, and the test then
// kills it there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_process.hpp"

namespace velmora::kill {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The four saves and the best runs, which a win writes first.
const char* const kSaveFiles[] = {"best_runs.json", "score.jv", "levels.jv", "stars.jv",
                                  "upgrade.jv"};
const char* const kStages[] = {"created", "written", "flushed", "renamed"};
constexpr int kAtOnce = 4;  // tests/CMakeLists.txt gives the test as many processors
constexpr auto kLongestRun = 300s;

// Each save's text, nothing for a file not there.
using Saves = std::map<std::string, std::optional<std::string>>;

std::optional<std::string> contentOf(const fs::path& path) {
    if (!fs::exists(path)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Saves savesIn(const fs::path& dir) {
    Saves saves;
    for (const char* name : kSaveFiles) {
        saves[name] = contentOf(dir / name);
    }
    return saves;
}

std::vector<std::string> leftoversIn(const fs::path& dir, std::string_view suffix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(suffix)) {
            names.push_back(name);
        }
    }
    return names;
}

class ScratchFolder {
  public:
    // Holding `saves` (a file for each that has a text).
    explicit ScratchFolder(const Saves& saves) {
        std::string pattern = (fs::temp_directory_path() / "velmora-kill-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder");
        }
        dir_ = pattern;
        for (const auto& [name, text] : saves) {
            if (text) {
                std::ofstream(dir_ / name, std::ios::binary) << *text;
            }
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    const fs::path& dir() const { return dir_; }

  private:
    fs::path dir_;
};

int envNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

std::vector<std::string> proofRun(const fs::path& dir) {
    return {"--headless", "--data-dir", dir.string(), "--replay",
            (fs::path(VELMORA_SOURCE_DIR) / "assets/replays/level01.replay").string()};
}

// The start alone: the level opens, and a few frames later the run stops.
std::vector<std::string> firstFrames(const fs::path& dir) {
    return {"--headless", "--data-dir", dir.string(), "--level", "1", "--frames", "30"};
}

std::unique_ptr<GameProcess> startGame(const std::vector<std::string>& args,
                                       const std::string& fault = "") {
    std::vector<std::pair<std::string, std::string>> environment{{"SDL_AUDIODRIVER", "dummy"}};
    if (!fault.empty()) {
        environment.emplace_back("VELMORA_TEST_WRITE_FAULT", fault);
    }
    return std::make_unique<GameProcess>(VELMORA_BINARY, args, environment);
}

// What one uninterrupted run writes: every version of every save, in the
// order written, and how long the run takes.
struct Reference {
    std::map<std::string, std::set<std::optional<std::string>>> versions;
    int writes = 0;
    double seconds = 0.0;
};

// The run stopped after every rename, so each version is seen as written.
// `args` gives the run for a folder.
using RunFor = std::vector<std::string> (*)(const fs::path&);

Reference referenceRun(const Saves& start, RunFor run = proofRun) {
    Reference reference;
    ScratchFolder folder(start);
    for (const auto& [name, text] : start) {
        reference.versions[name].insert(text);
    }
    const auto began = GameProcess::Clock::now();
    std::unique_ptr<GameProcess> game = startGame(run(folder.dir()), "*:renamed:stop");
    while (!game->ended()) {
        if (GameProcess::Clock::now() - began > kLongestRun) {
            ADD_FAILURE() << "the reference run did not end";
            return reference;
        }
        if (game->stopped()) {
            ++reference.writes;
            for (const auto& [name, text] : savesIn(folder.dir())) {
                reference.versions[name].insert(text);
            }
            game->resume();
        }
        std::this_thread::sleep_for(2ms);
    }
    reference.seconds = std::chrono::duration<double>(GameProcess::Clock::now() - began).count();
    if (run == proofRun) {
        EXPECT_EQ(game->exitCode(), 0) << "the proof run did not win";
    }
    return reference;
}

// One kill: either at an injected stop (`fault`) or after `seconds`.
struct Kill {
    std::string name;
    std::string fault;
    double seconds = 0.0;
};

void expectWhole(const Reference& reference, const fs::path& dir, const std::string& kill) {
    for (const auto& [name, text] : savesIn(dir)) {
        EXPECT_TRUE(reference.versions.at(name).count(text) != 0)
            << kill << ": " << name << " holds "
            << (text ? "'" + *text + "'" : std::string("nothing")) << ", no version the game wrote";
    }
    EXPECT_LE(leftoversIn(dir, ".tmp").size(), 1u) << kill;
    EXPECT_TRUE(leftoversIn(dir, ".damaged").empty()) << kill;
}

// Runs the kills, kAtOnce at a time, each in a folder that starts as `start`.
void runKills(const Saves& start, const Reference& reference, const std::vector<Kill>& kills) {
    for (std::size_t first = 0; first < kills.size(); first += kAtOnce) {
        const std::size_t end = std::min(kills.size(), first + kAtOnce);
        std::vector<std::unique_ptr<ScratchFolder>> folders;
        std::vector<std::unique_ptr<GameProcess>> games;
        for (std::size_t i = first; i < end; ++i) {
            folders.push_back(std::make_unique<ScratchFolder>(start));
            games.push_back(startGame(proofRun(folders.back()->dir()), kills[i].fault));
        }
        std::vector<bool> done(games.size(), false);
        const auto began = GameProcess::Clock::now();
        while (std::count(done.begin(), done.end(), false) > 0) {
            const auto now = GameProcess::Clock::now();
            for (std::size_t g = 0; g < games.size(); ++g) {
                const Kill& kill = kills[first + g];
                if (done[g]) {
                    continue;
                }
                const double elapsed = std::chrono::duration<double>(now - began).count();
                const bool due = kill.fault.empty() ? elapsed >= kill.seconds : games[g]->stopped();
                if (due || now - began > kLongestRun) {
                    EXPECT_TRUE(due) << kill.name << ": the write window never came";
                    games[g]->killNow();
                    done[g] = true;
                } else if (games[g]->ended()) {
                    // A random moment after the run's end: it was never killed.
                    EXPECT_TRUE(kill.fault.empty()) << kill.name << ": ended before its window";
                    done[g] = true;
                }
            }
            std::this_thread::sleep_for(2ms);
        }
        for (std::size_t g = 0; g < games.size(); ++g) {
            const fs::path& dir = folders[g]->dir();
            expectWhole(reference, dir, kills[first + g].name);
        }
        // The next start takes the folder and clears what an interrupted write left.
        std::vector<std::size_t> restarted;
        std::vector<std::unique_ptr<GameProcess>> restarts;
        for (std::size_t g = 0; g < games.size(); ++g) {
            if (!leftoversIn(folders[g]->dir(), ".tmp").empty()) {
                restarted.push_back(g);
                restarts.push_back(startGame(firstFrames(folders[g]->dir())));
            }
        }
        for (std::size_t r = 0; r < restarts.size(); ++r) {
            const std::size_t g = restarted[r];
            ASSERT_TRUE(restarts[r]->waitForEnd(120s));
            EXPECT_TRUE(leftoversIn(folders[g]->dir(), ".tmp").empty())
                << kills[first + g].name << ": the next start left the temporary file";
            expectWhole(reference, folders[g]->dir(), kills[first + g].name + ", restarted");
        }
    }
}

std::vector<Kill> windowKills(int fromWrite, int toWrite) {
    std::vector<Kill> kills;
    for (int write = fromWrite; write <= toWrite; ++write) {
        for (const char* stage : kStages) {
            const std::string rule = std::to_string(write) + ":" + stage + ":stop";
            kills.push_back({"write " + std::to_string(write) + " " + stage, rule});
        }
    }
    return kills;
}

// A player's folder, where a win replaces the best runs and three saves.
Saves playersFolder() {
    return {{"best_runs.json", "{\n  \"1\": 0.25\n}\n"},
            {"score.jv", "100;200"},
            {"levels.jv", "1"},
            {"stars.jv", "0;1;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0"},
            {"upgrade.jv", "0;0;0;0"}};
}

// A first start, where the game writes its defaults before the run.
Saves emptyFolder() {
    return {{"best_runs.json", std::nullopt},
            {"score.jv", std::nullopt},
            {"levels.jv", std::nullopt},
            {"stars.jv", std::nullopt},
            {"upgrade.jv", std::nullopt}};
}

TEST(KillTest, EverySaveIsOldOrNewAfterAKillInsideAnyWriteOfAWin) {
    const Reference reference = referenceRun(playersFolder());
    ASSERT_GE(reference.writes, 4)
        << "a win saves the best runs, the levels, the stars and the score";
    runKills(playersFolder(), reference, windowKills(1, reference.writes));
}

TEST(KillTest, EverySaveIsMissingOrWholeAfterAKillInsideTheFirstStartsWrites) {
    // The start's own writes, and no more: those the win makes are the other test's.
    const Reference reference = referenceRun(emptyFolder(), firstFrames);
    ASSERT_GE(reference.writes, 3) << "a first start writes the score, the levels and the upgrades";
    runKills(emptyFolder(), reference, windowKills(1, reference.writes));
}

TEST(KillTest, EverySaveIsOldOrNewAfterAKillAtARandomMoment) {
    const Reference reference = referenceRun(playersFolder());
    std::mt19937 random(static_cast<unsigned>(envNumber("VELMORA_KILL_SEED", 13)));
    // Half anywhere in the run, half near its end, where the win is saved.
    std::uniform_real_distribution<double> anywhere(0.2, reference.seconds);
    std::uniform_real_distribution<double> nearTheEnd(reference.seconds * 0.85,
                                                      reference.seconds * 1.02);
    std::vector<Kill> kills;
    const int rounds = envNumber("VELMORA_KILL_ROUNDS", 8);
    for (int k = 0; k < rounds; ++k) {
        const double at = k % 2 == 0 ? anywhere(random) : nearTheEnd(random);
        kills.push_back({"kill after " + std::to_string(at) + " s", "", at});
    }
    runKills(playersFolder(), reference, kills);
}

}  // namespace
}  // namespace velmora::kill
