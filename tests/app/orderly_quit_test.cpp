// A run's result is never lost to an orderly quit: a game that ends in the
// two seconds between a win and its panel (a quit signal, the window's close
// button, the page going away, the last frame asked for) first adds the run
// to the totals, as the panel would have, and only once.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/game_app.hpp"
#include "scenes/reset_all.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct Won {
    int candies = 0;
    int creatures = 0;
    long long frame = 0;
};

// Level 1's proof run played whole in a folder of its own: where and how it was won.
Won provenRun(const AppOptions& options, const fs::path& folder) {
    AppOptions whole = options;
    whole.dataDir = folder.string();
    whole.frames.reset();
    fs::create_directories(folder);
    ::testing::internal::CaptureStdout();
    GameApp(whole).run();
    const std::string out = ::testing::internal::GetCapturedStdout();
    Won won;
    int stars = 0;
    if (std::sscanf(out.c_str(), "result: won level 1 candies %d creatures %d stars %d frames %lld",
                    &won.candies, &won.creatures, &stars, &won.frame) != 4) {
        ADD_FAILURE() << "the proof run was not won: " << out;
    }
    resetAll();
    return won;
}

struct QuitCase {
    const char* name;
    // Frames after the win's at which the game ends; the panel comes 120 after it.
    int framesAfterTheWin;
};

class OrderlyQuitTest : public test::CoreFixtureWith<::testing::TestWithParam<QuitCase>> {};

TEST_P(OrderlyQuitTest, AWonRunIsAddedToTheScoreOnceWhenTheGameEnds) {
    AppOptions options;
    options.headless = true;
    options.replay = (fs::path(VELMORA_SOURCE_DIR) / "assets/replays/level01.replay").string();
    const Won won = provenRun(options, sandbox->dataDir() / "whole");
    ASSERT_GT(won.frame, 0);
    sandbox->writeFile("/score.jv", "100;200");
    options.dataDir = sandbox->dataDir().string();
    options.frames = static_cast<int>(won.frame + GetParam().framesAfterTheWin);

    ::testing::internal::CaptureStdout();
    GameApp(options).run();
    const std::string out = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(out.rfind("result: won level 1 ", 0), 0u) << out;
    EXPECT_EQ(sandbox->readFile("/score.jv"), std::to_string(100 + won.candies + won.creatures) +
                                                  ";" + std::to_string(200 + won.candies));
}

INSTANTIATE_TEST_SUITE_P(Moments, OrderlyQuitTest,
                         ::testing::Values(QuitCase{"TheFrameAfterTheWin", 1},
                                           QuitCase{"JustBeforeThePanel", 119},
                                           QuitCase{"AfterThePanel", 150}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace velmora
