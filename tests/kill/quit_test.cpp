// The real game, headless on level 1's proof run, asked to end by a signal
// (SIGTERM, SIGINT) in the two seconds between its win and the win panel:
// it first finishes what the run has earned, so the score file holds the
// run's candies, and then ends in order. And a recording is saved as soon as
// its run is won, not only when the game ends.
//
// The moment is hit on purpose: an injected fault stops the game after every
// write, and the win's first write is the best runs' file.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game_process.hpp"
#include "support/platform/scratch_folder.hpp"

namespace velmora::kill {
namespace {

namespace fs = std::filesystem;
using engine::test::contentOf;
using engine::test::ScratchFolder;
using namespace std::chrono_literals;

constexpr auto kLongestRun = 300s;

std::vector<std::string> proofRun(const fs::path& dir) {
    return {"--headless", "--data-dir", dir.string(), "--replay",
            (fs::path(VELMORA_SOURCE_DIR) / "assets/replays/level01.replay").string()};
}

std::unique_ptr<GameProcess> startGame(const std::vector<std::string>& args, bool stopAfterWrites,
                                       const fs::path& output = {}) {
    std::vector<std::pair<std::string, std::string>> environment{{"SDL_AUDIODRIVER", "dummy"}};
    if (stopAfterWrites) {
        environment.emplace_back("VELMORA_TEST_WRITE_FAULT", "*:renamed:stop");
    }
    return std::make_unique<GameProcess>(VELMORA_BINARY, args, environment, output.string());
}

void putPlayersSaves(const fs::path& dir) {
    std::ofstream(dir / "score.jv") << "100;200";
    std::ofstream(dir / "levels.jv") << "1";
}

// Plays the run to its end, resuming it after every write; `atStop` may act
// at each stop (true once it has done what it came for).
void playThrough(GameProcess& game, const std::function<bool()>& atStop) {
    const auto began = GameProcess::Clock::now();
    bool done = false;
    while (!game.ended()) {
        ASSERT_LT(GameProcess::Clock::now() - began, kLongestRun) << "the run did not end";
        if (game.stopped()) {
            if (!done) {
                done = atStop();
            }
            game.resume();
        }
        std::this_thread::sleep_for(2ms);
    }
}

class QuitSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalTest, AWinIsAddedToTheScoreBeforeTheGameEnds) {
    // What the score file holds after the whole run, undisturbed.
    ScratchFolder whole{"velmora-quit"};
    putPlayersSaves(whole.path());
    std::unique_ptr<GameProcess> reference = startGame(proofRun(whole.path()), false);
    ASSERT_TRUE(reference->waitForEnd(kLongestRun));
    ASSERT_EQ(reference->exitCode(), 0);
    const std::string expected = contentOf(whole.path() / "score.jv");
    ASSERT_NE(expected, "100;200");

    ScratchFolder folder{"velmora-quit"};
    putPlayersSaves(folder.path());
    const fs::path output = folder.path() / "output.txt";
    std::unique_ptr<GameProcess> game = startGame(proofRun(folder.path()), true, output);
    bool signalled = false;
    playThrough(*game, [&] {
        if (contentOf(folder.path() / "best_runs.json").find("\"1\": 1.0") == std::string::npos) {
            return false;
        }
        // Won, and the panel is two seconds away.
        EXPECT_EQ(contentOf(folder.path() / "score.jv"), "100;200");
        game->signal(GetParam());
        signalled = true;
        return true;
    });

    ASSERT_TRUE(signalled) << "the win was never written";
    EXPECT_EQ(game->exitCode(), 0) << contentOf(output);
    EXPECT_EQ(contentOf(folder.path() / "score.jv"), expected);
    EXPECT_EQ(contentOf(output).find("progress not saved"), std::string::npos) << contentOf(output);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "Term" : "Interrupt");
                         });

// Killed outright once the win panel has added the run: the recording of the
// run is there already, whole, and plays back to the same win.
TEST(RecordingTest, IsSavedWhenTheRunIsWonNotOnlyAtTheEnd) {
    ScratchFolder folder{"velmora-record"};
    putPlayersSaves(folder.path());
    const fs::path recording = folder.path() / "run.replay";
    std::vector<std::string> args = proofRun(folder.path());
    args.insert(args.end(), {"--record", recording.string()});
    std::unique_ptr<GameProcess> game = startGame(args, true);
    bool killed = false;
    const auto began = GameProcess::Clock::now();
    while (!game->ended() && !killed) {
        ASSERT_LT(GameProcess::Clock::now() - began, kLongestRun) << "the run did not end";
        if (game->stopped()) {
            if (contentOf(folder.path() / "score.jv") != "100;200") {
                game->killNow();
                killed = true;
            } else {
                game->resume();
            }
        }
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(killed) << "the panel never added the run";
    ASSERT_TRUE(fs::exists(recording)) << "nothing recorded when the run was won";

    ScratchFolder again{"velmora-record"};
    const fs::path output = again.path() / "output.txt";
    std::unique_ptr<GameProcess> replay = startGame(
        {"--headless", "--data-dir", again.path().string(), "--replay", recording.string()}, false,
        output);
    ASSERT_TRUE(replay->waitForEnd(kLongestRun));
    EXPECT_EQ(replay->exitCode(), 0) << contentOf(output);
    EXPECT_EQ(contentOf(output).rfind("result: won level 1 ", 0), 0u) << contentOf(output);
}

}  // namespace
}  // namespace velmora::kill
