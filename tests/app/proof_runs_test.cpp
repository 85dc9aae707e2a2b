// Every level's stored proof run (assets/replays/levelNN.replay, found by
// tools/proof_search) played back headless through the real level scene
// from a clean start: it wins, with more than 100 candies.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/run_outcome.hpp"
#include "core/score.hpp"
#include "platform/ads/house_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/replay.hpp"
#include "platform/input/replay_player.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/build_list.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

// More than this makes all three stars reachable without a multiplier.
constexpr int kCandiesForThreeStars = 100;

std::filesystem::path proofRunPath(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.replay", level);
    return assetsDir() / "replays" / name;
}

class ProofRunTest : public test::CoreFixtureWith<::testing::TestWithParam<int>> {
  protected:
    void SetUp() override {
        CoreFixtureWith::SetUp();
        registerGameScenes(engine::Engine::instance().scenes());
    }
    void TearDown() override {
        engine::Engine::instance().setInputSource(nullptr);
        CoreFixtureWith::TearDown();
    }
};

TEST_P(ProofRunTest, WinsTheLevelWithMoreThanAHundredCandies) {
    const int level = GetParam();
    const std::filesystem::path file = proofRunPath(level);
    engine::ParsedReplay loaded = engine::Replay::load(file.string());
    ASSERT_TRUE(loaded.replay) << loaded.error;
    ASSERT_EQ(loaded.replay->header().level, level) << file;
    const std::int64_t inputFrames = loaded.replay->frameCount();

    engine::ReplayPlayer player(std::move(*loaded.replay));
    engine::Engine& e = engine::Engine::instance();
    e.setInputSource(&player);
    e.scenes().openNow(level);
    RunOutcome outcome;
    // Only the end is of interest, not the panels that follow it.
    while (!outcome.ended() && !outcome.over(inputFrames)) {
        e.runHeadlessFrames(1);
    }
    // A changed level (or game) needs its proof run found again: scripts/find-proof-runs N.
    ASSERT_EQ(outcome.result(), RunOutcome::Result::Won)
        << outcome.line() << "; find it again with scripts/find-proof-runs " << level;
    EXPECT_GT(Score::Instance().GetCurrentCandiesCount(), kCandiesForThreeStars)
        << outcome.line() << "; find it again with scripts/find-proof-runs " << level;
}

INSTANTIATE_TEST_SUITE_P(Levels, ProofRunTest, ::testing::Range(kFirstLevelIndex, kLevelCount + 1),
                         [](const auto& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "level%02d", info.param);
                             return std::string(name);
                         });

}  // namespace
}  // namespace velmora
