// The progress line: where the runner is between the start and the finish,
// and the marker of the best run, which a run moves when it ends farther.
#include "hud/progress_line.hpp"

#include <gtest/gtest.h>

#include "core/best_runs.hpp"
#include "core/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

// Checks how a player's x position becomes a share of the way, how that share places the fill and
// the markers on the track, and when it is saved as the level's best. The fixture builds a level
// with a way of 100 units, so a share is simply (x - 10) / 100. Tests open the level, usually
// start the run, move the player, then end the run by death, win or leaving. Saved results are
// read back through a fresh load, not from the line itself.
constexpr int kLevel = 4;
constexpr float kTrackWidth = 200.0f;

class ProgressLineTest : public test::CoreFixture {
  protected:
    // A level with the player at x 10 and the finish at x 110.
    void open() {
        sandbox->openScene(0);
        engine::Engine::instance().scenes().openNow(
            "Level" + std::to_string(kLevel), kLevel, [this](engine::Scene& s) {
                player = &s.createObject("Player");
                player->setTag("Player");
                player->transform().setPosition({10.0f, 3.0f, 0.0f});
                s.createObject("Finish").setTag("Finish");
                s.find("Finish")->transform().setPosition({110.0f, 6.0f, 0.0f});
                engine::GameObject& track = s.createObject("Track");
                track.addComponent<engine::UiRect>().size = {kTrackWidth, 8.0f};
                // The fill and both markers are children of the track, so their local x runs from
                // -100 at its left end to 100 at its right.
                fill = &s.createObject("Run", &track).addComponent<engine::UiRect>();
                runner = &s.createObject("Runner", &track);
                best = &s.createObject("Best", &track);
                line = &s.createObject("Line").addComponent<ProgressLine>();
                line->Track = track.getComponent<engine::UiRect>();
                line->Fill = fill;
                line->Runner = runner;
                line->BestMarker = *best;
            });
        engine::Engine::instance().runHeadlessFrames(1);
    }
    void runTo(float x) {
        player->transform().setPosition({x, 3.0f, 0.0f});
        // The line reads the new position during a frame, so a move without one would leave the
        // old progress in place.
        engine::Engine::instance().runHeadlessFrames(1);
    }
    float xOf(const engine::GameObject* o) const { return o->transform().localPosition().x; }

    engine::GameObject* player = nullptr;
    engine::UiRect* fill = nullptr;
    engine::GameObject* runner = nullptr;
    engine::GameObject* best = nullptr;
    ProgressLine* line = nullptr;
};

TEST_F(ProgressLineTest, FollowsTheRunnerFromTheStartToTheFinish) {
    open();
    EXPECT_FLOAT_EQ(line->Progress(), 0.0f);
    EXPECT_FLOAT_EQ(xOf(runner), -kTrackWidth / 2);
    GameManager::Instance().Play();
    // (35 - 10) / 100 is 0.25, which puts the runner at -100 + 50 = -50. The fill is 50 wide and
    // centred at -75, so its left edge stays at -100.
    runTo(35.0f);
    EXPECT_FLOAT_EQ(line->Progress(), 0.25f);
    EXPECT_FLOAT_EQ(xOf(runner), -kTrackWidth / 4);
    EXPECT_FLOAT_EQ(fill->size.x, kTrackWidth / 4);
    EXPECT_FLOAT_EQ(xOf(&fill->gameObject()), -kTrackWidth / 2 + kTrackWidth / 8)
        << "grown from the left end";
    // Unclamped, x 200 would give 1.9 and x -5 would give -0.15.
    runTo(200.0f);
    EXPECT_FLOAT_EQ(line->Progress(), 1.0f) << "past the finish is the finish";
    runTo(-5.0f);
    EXPECT_FLOAT_EQ(line->Progress(), 0.0f);
}

TEST_F(ProgressLineTest, ADeathKeepsHowFarTheRunGotWhenItIsFarther) {
    BestRuns earlier;
    earlier.record(kLevel, 0.3f);
    // The earlier best has to be saved before the level opens, because the line shows it from its
    // first frame.
    earlier.save();
    open();
    EXPECT_FLOAT_EQ(line->Best(), 0.3f);
    EXPECT_FLOAT_EQ(xOf(best), kTrackWidth * (0.3f - 0.5f)) << "the marker of the best run";
    GameManager::Instance().Play();
    runTo(60.0f);
    GameManager::Instance().Dead(DeadAnimation::normal);
    EXPECT_FLOAT_EQ(BestRuns::load().best(kLevel), 0.5f);

    open();
    GameManager::Instance().Play();
    // This run reaches only 0.1, below the 0.5 already saved.
    runTo(20.0f);
    GameManager::Instance().Dead(DeadAnimation::normal);
    EXPECT_FLOAT_EQ(BestRuns::load().best(kLevel), 0.5f) << "a shorter run keeps the best";
}

TEST_F(ProgressLineTest, AWinIsTheWholeWay) {
    open();
    GameManager::Instance().Play();
    // The player stands at 0.6 when the win comes, so the 1.0 below stems from the win and not
    // from the position.
    runTo(70.0f);
    GameManager::Instance().Win();
    EXPECT_FLOAT_EQ(BestRuns::load().best(kLevel), 1.0f);
}

TEST_F(ProgressLineTest, LeavingMidRunCountsButLeavingBeforeItStartsDoesNot) {
    open();
    runTo(60.0f);
    engine::Engine::instance().scenes().openNow("Menu", 21, nullptr);
    // Checking for the file is stricter than checking the best: not even a zero may be written for
    // a run that never started.
    EXPECT_FALSE(sandbox->fileExists("/best_runs.json")) << "the run never started";

    open();
    GameManager::Instance().Play();
    runTo(85.0f);
    engine::Engine::instance().scenes().openNow("Menu", 21, nullptr);
    EXPECT_FLOAT_EQ(BestRuns::load().best(kLevel), 0.75f);
}

}  // namespace
}  // namespace velmora
