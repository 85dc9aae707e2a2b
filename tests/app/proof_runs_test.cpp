// Every level's stored proof run (assets/replays/levelNN.replay, found by
// tools/proof_search) played back headless through the real level scene
// from a clean start: it wins, with more than 100 candies, and the player
// sees the hero all the way: at every frame of the run its figure lies
// inside the camera's view and under the score bar along the top (after
// springs in levels 14 and 19 it once flew out over the top for half a
// second).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/run_outcome.hpp"
#include "core/game_manager.hpp"
#include "core/score.hpp"
#include "platform/ads/house_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/replay.hpp"
#include "platform/input/replay_player.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_rect.hpp"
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

// The height the score bar along the top of a level's screen covers, in
// canvas pixels.
float scoreBarBottom(const engine::Scene& scene) {
    for (const auto& object : scene.objects()) {
        // Shown two seconds into the run, in the place it has from the start.
        if (object->name() == "ScorePanel") {
            const engine::Rect bar = object->getComponent<engine::UiRect>()->canvasRect();
            return bar.y + bar.h;
        }
    }
    ADD_FAILURE() << "the level has no score bar";
    return 0.0f;
}

// How far the hero's figure lies inside the part of the view the player
// sees the world in (the camera's view under the score bar), at its nearest
// edge, in world units; below 0 it is partly or wholly out of sight.
float heroInsideTheView(const engine::Scene& scene, float barBottom) {
    const engine::Camera* camera = engine::Camera::main(scene);
    const engine::GameObject* hero = scene.findWithTag("Player");
    if (camera == nullptr || hero == nullptr) {
        ADD_FAILURE() << "the level has no camera or no hero";
        return 0.0f;
    }
    engine::Rect view = camera->visibleWorldRect();
    view.h -= barBottom / camera->pixelsPerUnit();
    const engine::Vec2 at = hero->transform().position().xy();
    const engine::Vec2 half = hero->getComponent<engine::SpriteRenderer>()->size * 0.5f;
    return std::min({at.x - half.x - view.x, view.x + view.w - (at.x + half.x),
                     at.y - half.y - view.y, view.y + view.h - (at.y + half.y)});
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

TEST_P(ProofRunTest, WinsWithMoreThanAHundredCandiesAndTheHeroAlwaysInView) {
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
    const float barBottom = scoreBarBottom(engine::Scenes::active());
    RunOutcome outcome;
    float nearest = 1e9f;
    std::int64_t nearestFrame = 0;
    // Only the end is of interest, not the panels that follow it.
    while (!outcome.ended() && !outcome.over(inputFrames)) {
        e.runHeadlessFrames(1);
        if (GameManager::Instance().CurrentStatus() == GameStatus::Play) {
            const float inside = heroInsideTheView(engine::Scenes::active(), barBottom);
            if (inside < nearest) {
                nearest = inside;
                nearestFrame = engine::Time::frameCount();
            }
        }
    }
    EXPECT_GE(nearest, 0.0f) << "the hero was out of sight at frame " << nearestFrame << ", "
                             << -nearest << " units past the view's edge";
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
