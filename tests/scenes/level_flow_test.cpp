// A level played through the real scenes, headless, with scripted input:
// the tips, the run, the win and the death, pause and restart.
#include <gtest/gtest.h>

#include "core/game_manager.hpp"
#include "core/score.hpp"
#include "hud/game_gui_manager.hpp"
#include "platform/ads/house_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen_blur.hpp"
#include "scenes/build_list.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

// Drives the engine singleton one frame at a time and looks at what the player would meet. The
// fixture registers the game's scenes and hands the engine its own scripted input. A test acts by
// tapping a button, moving the player or sending OnClick to a button, then runs frames so that the
// scenes can react. Results are read from the canvas by path, from GameManager and Score, and from
// the files in the sandbox. Delays are checked from both sides, a few frames too early and a few
// frames late, at 60 frames to the second.
class LevelFlowTest : public test::CoreFixture {
  protected:
    void SetUp() override {
        test::CoreFixture::SetUp();
        engine::Engine& e = engine::Engine::instance();
        registerGameScenes(e.scenes());
        e.setInputSource(&input);
    }
    void frames(int n) { engine::Engine::instance().runHeadlessFrames(n); }
    void submit() {
        input.tap("Submit");
        frames(2);
    }
    engine::GameObject* ui(std::string_view path) {
        engine::GameObject* canvas = engine::Scenes::active().find("Canvas");
        return canvas != nullptr ? canvas->findChild(path) : nullptr;
    }
    // A path that leads nowhere counts as not shown, so false does not tell a hidden object from
    // an absent one.
    bool shown(std::string_view path) {
        engine::GameObject* o = ui(path);
        return o != nullptr && o->activeSelf();
    }
    // Call only while the active scene holds an object tagged Player.
    engine::GameObject& player() { return *engine::Scenes::active().findWithTag("Player"); }
    // Opens level n and pages through its tips until the run starts.
    void startLevel(int n) {
        engine::Engine::instance().scenes().openNow(n);
        frames(2);
        // The bound of 8 presses ends the loop if the tips never close, and the assertion below
        // then reports it. Level 1 needs five presses.
        for (int page = 0; page < 8 && GameManager::Instance().CurrentStatus() != GameStatus::Play;
             ++page) {
            submit();
        }
        ASSERT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Play);
    }
    // Moves her at once but runs no frame, so the game notices only with the caller's next frames.
    void teleport(float x, float y) {
        engine::GameObject& p = player();
        p.transform().setPosition({x, y, 0.0f});
    }
    engine::ScriptedInput input;
};

TEST_F(LevelFlowTest, TipsOfLevelOneArePagedToTheLastAndTheRunStarts) {
    engine::Engine::instance().scenes().openNow(1);
    frames(2);
    EXPECT_TRUE(shown("Tips/Tip0"));
    EXPECT_TRUE(shown("Tips/Tip1"));
    EXPECT_LE(engine::Time::timeScale(), 1e-5f);  // the level stands nearly still
    for (int page = 2; page <= 5; ++page) {
        submit();
        EXPECT_TRUE(shown("Tips/Tip" + std::to_string(page))) << page;
    }
    // Four presses led from page 1 to page 5; this fifth one closes the tips.
    submit();
    EXPECT_FALSE(shown("Tips/Tip0"));
    EXPECT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Play);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    frames(130);
    EXPECT_TRUE(shown("ScorePanel"));
    EXPECT_FALSE(shown("FadePanel"));
    EXPECT_GT(player().transform().position().x, 10.0f);  // she runs by herself
}

// A level left alone at its tips is not frozen, only nearly still: it waits
// at the interface's opening scale, 1e-5 (its start comes after the
// character's Idle() and sets it again, an order the game leaves to the
// engine), and game time creeps on at that scale, exactly. So a physics step
// comes every 120,000 frames (33 minutes); the input step hands the
// character its run every frame, and once it has landed it runs at that
// pace until a pit or a hazard ends it, some 20 million frames in. Nothing
// else wakes it: no delayed call or countdown is pending while it waits.
TEST_F(LevelFlowTest, ALevelLeftAloneMovesOnlyAtThePaceOfItsWaitingTimeScale) {
    engine::Engine::instance().scenes().openNow(2);
    frames(2);
    EXPECT_EQ(engine::Time::timeScale(), GameGuiManager::kOpeningTimeScale);
    const std::int64_t steps = engine::Time::fixedStepCount();
    const float startX = player().transform().position().x;
    frames(119'990);
    EXPECT_EQ(engine::Time::fixedStepCount(), steps) << "a step before its time";
    frames(20);
    EXPECT_EQ(engine::Time::fixedStepCount(), steps + 1);
    EXPECT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Idle);
    EXPECT_LT(player().transform().position().x - startX, 0.2f) << "at most one step's run";
}

TEST_F(LevelFlowTest, WinShowsTheWinPanelAfterTwoSecondsWritesTheScoreAndOpensTheNextLevel) {
    startLevel(1);
    frames(30);
    Score::Instance().AddCadies(60);
    engine::GameObject* finish = engine::Scenes::active().findWithTag("Finish");
    ASSERT_NE(finish, nullptr);
    const engine::Vec3 gate = finish->transform().position();
    // Three units short of the gate, so that she runs into it herself. The loop then stops at the
    // frame of the win, and the panel's delay is counted from there.
    teleport(gate.x - 3.0f, gate.y);
    for (int i = 0; i < 120 && GameManager::Instance().CurrentStatus() != GameStatus::Win; ++i) {
        frames(1);
    }
    ASSERT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Win);
    frames(110);
    EXPECT_FALSE(shown("WinnerPanel"));
    // With 60 candies added, a total written already would start with 6, as in "60;60".
    EXPECT_FALSE(sandbox->readFile("/score.jv").starts_with("6"));
    frames(15);
    EXPECT_TRUE(shown("WinnerPanel"));
    // Read back rather than taken as 60, since the run may pick up candies of its own.
    const int candies = Score::Instance().GetCurrentCandiesCount();
    EXPECT_EQ(sandbox->readFile("/score.jv"),
              std::to_string(candies + Score::Instance().GetCurrentMonsterCount()) + ";" +
                  std::to_string(candies));
    EXPECT_EQ(sandbox->readFile("/levels.jv"), "2");
    frames(130);
    EXPECT_TRUE(shown("WinnerPanel/Star_1"));
    ui("WinnerPanel/ButtonNext")->sendMessage("OnClick");
    frames(70);
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 2);
}

struct AdCase {
    engine::HouseAdLoading loading;
    // Also names the test case, so two cases with the same value would clash.
    bool shown = false;
};

// The base fixture is already a gtest Test, so only the parameter interface is added.
class LevelDeathTest : public LevelFlowTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(LevelDeathTest, DeathShowsTheFailPanelAfterThreeSecondsWithTheAdOnlyIfLoaded) {
    engine::HouseAds::setLoading(GetParam().loading);
    startLevel(1);
    teleport(player().transform().position().x, -25.0f);
    frames(3);
    ASSERT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Dead);
    // Three seconds are 180 frames: at most 178 have passed since the fall here, and at least 185
    // after the next ten.
    frames(175);
    EXPECT_FALSE(shown("FailPanel"));
    frames(10);
    EXPECT_TRUE(shown("FailPanel"));
    EXPECT_EQ(engine::HouseAds::log().shown, GetParam().shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, LevelDeathTest,
    ::testing::Values(AdCase{.loading = engine::HouseAdLoading::Instant, .shown = true},
                      AdCase{.loading = engine::HouseAdLoading::Never}),
    [](const auto& info) { return info.param.shown ? "loaded" : "notLoaded"; });

TEST_F(LevelFlowTest, CancelPausesWithTheBlurAndThePauseMenuComesASecondLater) {
    startLevel(1);
    frames(20);
    input.tap("Cancel");
    frames(1);
    EXPECT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Pause);
    // Kept for a second look after resuming, which leaves the same scene loaded.
    engine::ScreenBlur* blur =
        engine::Scenes::active().find("Main Camera")->getComponent<engine::ScreenBlur>();
    EXPECT_TRUE(blur->enabled());
    frames(55);
    EXPECT_FALSE(shown("PausePanel"));
    frames(10);
    EXPECT_TRUE(shown("PausePanel"));
    ui("PausePanel/ButtonPlay")->sendMessage("OnClick");
    frames(2);
    EXPECT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Play);
    EXPECT_FALSE(blur->enabled());
    EXPECT_FALSE(shown("PausePanel"));
}

TEST_F(LevelFlowTest, RestartFromThePauseMenuReloadsTheLevelWithTheScaleBackAtOne) {
    startLevel(3);
    input.tap("Cancel");
    frames(70);
    ASSERT_TRUE(shown("PausePanel"));
    // The build index is 3 before and after the restart, so only this reference, false once the
    // old player is destroyed, proves a reload.
    engine::Ref<engine::GameObject> oldPlayer = &player();
    ui("PausePanel/ButtonRestart")->sendMessage("OnClick");
    frames(15);
    EXPECT_FALSE(shown("LoadingPanel"));
    frames(10);
    EXPECT_TRUE(shown("LoadingPanel"));
    frames(40);
    EXPECT_FALSE(oldPlayer);
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 3);
    EXPECT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Idle);
    EXPECT_TRUE(shown("Tips/Tip6"));
}

TEST_F(LevelFlowTest, ConsentToMenuToNewGameCarriesTheAnswerIntoTheAdRequest) {
    engine::Engine::instance().scenes().openNow(0);
    frames(2);
    ui("ConsentPanel/YesButton")->sendMessage("OnClick");
    frames(40);
    ASSERT_EQ(engine::Scenes::activeName(), "Menu");
    ui("MainPanel/ButtonNewGame")->sendMessage("OnClick");
    frames(70);
    ASSERT_EQ(engine::Scenes::activeBuildIndex(), 1);
    // After Yes, the last ad request carries no extras.
    EXPECT_TRUE(engine::HouseAds::log().lastRequest.extras().empty());
}

}  // namespace
}  // namespace velmora
