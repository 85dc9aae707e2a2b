// A level's interface as the game builds it, walked with a pointer, the
// arrows and a remote: the tips and their Skip, Back on every panel, every
// button of the pause, fail and win panels wired to what it says, and the
// countdown's picture of the power-up that runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game_manager.hpp"
#include "platform/ads/house_ads.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/game/screen_driver.hpp"

namespace velmora {
namespace {

using test::Walk;

GameStatus status() {
    return GameManager::Instance().CurrentStatus();
}

// The page set the level shows on this device.
std::string tipsSet(Walk walk) {
    return walk == Walk::Remote ? "Tips/TipTV" : "Tips/Tip";
}

// The fail panel comes without the interstitial ad: the ad has its own keys
// and covers the panel's.
void withoutAds() {
    engine::HouseAds::setLoading(engine::HouseAdLoading::Never);
}

class LevelInterface : public test::ScreenFixtureWith<::testing::TestWithParam<Walk>> {
  protected:
    Walk walkFor() const override { return GetParam(); }
    void SetUp() override {
        test::ScreenFixtureWith<::testing::TestWithParam<Walk>>::SetUp();
        withoutAds();
    }
    // Level 3 shows two tip pages, 6 and 7.
    void openLevel(int n = 3) { screens->open(n); }
    // Past the tips with a press on Skip, then until the play panels are up.
    void startRun() {
        screens->click(tipsSet(GetParam()) + std::to_string(firstTip()) + "/ButtonSkip");
        screens->frames(130);
        ASSERT_EQ(status(), GameStatus::Play);
    }
    int firstTip() const { return engine::Scenes::activeBuildIndex() <= 2 ? 1 : 6; }
    engine::GameObject& player() { return *engine::Scenes::active().findWithTag("Player"); }
};

// One press pages once: Submit on a page shows the next page and no further.
TEST_P(LevelInterface, EachSubmitTurnsOnePage) {
    if (GetParam() == Walk::Pointer) {
        GTEST_SKIP() << "off a TV the keys still press the first button: the same";
    }
    openLevel(1);
    const std::string set = tipsSet(GetParam());
    for (int page = 1; page <= 4; ++page) {
        ASSERT_TRUE(screens->shown(set + std::to_string(page))) << page;
        screens->submit();
        EXPECT_FALSE(screens->shown(set + std::to_string(page)));
        EXPECT_TRUE(screens->shown(set + std::to_string(page + 1))) << page + 1;
        EXPECT_EQ(status(), GameStatus::Idle);
    }
}

// Five pages before every attempt of level 1 used to take five presses, and
// Back moved on a page: Skip and Back now both close the tips and start the run.
TEST_P(LevelInterface, SkipOrBackOnAnyTipPageStartsTheRun) {
    const std::string set = tipsSet(GetParam());
    const std::function<void()> ways[] = {
        [&] { screens->back(); },
        [&] { screens->clickOn(set + "2/ButtonSkip"); },
        [&] {
            if (GetParam() == Walk::Pointer) {
                screens->click(set + "2/ButtonSkip");
                return;
            }
            screens->right();
            EXPECT_EQ(screens->highlighted(), "ButtonSkip");
            screens->submit();
        },
    };
    for (const auto& skip : ways) {
        screens->pointAt(0.0f, 0.0f);  // the mouse out of the way of the new page
        openLevel(1);
        screens->submit();  // on to page 2
        ASSERT_TRUE(screens->shown(set + "2"));
        skip();
        EXPECT_EQ(status(), GameStatus::Play);
        for (int page = 0; page <= 5; ++page) {
            EXPECT_FALSE(screens->shown(set + std::to_string(page))) << page;
        }
    }
}

// The buttons of the pages name the controls of the device in use.
TEST_P(LevelInterface, TipButtonsNameTheControlsOfTheDevice) {
    openLevel(3);
    const std::string page = tipsSet(GetParam()) + "6";
    const bool tv = GetParam() == Walk::Remote;
    EXPECT_EQ(screens->text(page + "/ButtonNext/Text"),
              tv ? "Press select to go on" : "Click or press Enter to go on");
    EXPECT_EQ(screens->text(page + "/ButtonSkip/Text"), tv ? "Skip (Back)" : "Skip (Esc)");
}

struct PanelButton {
    const char* name;
    void (*reach)(test::ScreenDriver&);  // from a running level 3
    const char* button;
    // Where the press leads, looked at 70 frames later.
    enum class Leads { Resumes, SameLevelAgain, NextLevel, Menu } leads;
};

void pauseMenu(test::ScreenDriver& s) {
    s.back();
    s.frames(70);
}

void failPanel(test::ScreenDriver& s) {
    GameManager::Instance().Dead();
    s.frames(190);
}

void winPanel(test::ScreenDriver& s) {
    GameManager::Instance().Win();
    s.frames(130);
}

const PanelButton kPanelButtons[] = {
    {"PauseResume", pauseMenu, "PausePanel/ButtonPlay", PanelButton::Leads::Resumes},
    {"PauseRestart", pauseMenu, "PausePanel/ButtonRestart", PanelButton::Leads::SameLevelAgain},
    {"PauseMenu", pauseMenu, "PausePanel/ButtonMenu", PanelButton::Leads::Menu},
    {"FailTryAgain", failPanel, "FailPanel/ButtonRestart", PanelButton::Leads::SameLevelAgain},
    {"FailMenu", failPanel, "FailPanel/ButtonMenu", PanelButton::Leads::Menu},
    {"WinNext", winPanel, "WinnerPanel/ButtonNext", PanelButton::Leads::NextLevel},
    {"WinReplay", winPanel, "WinnerPanel/ButtonRestart", PanelButton::Leads::SameLevelAgain},
    {"WinMenu", winPanel, "WinnerPanel/ButtonMenu", PanelButton::Leads::Menu},
};

void expectLead(PanelButton::Leads leads, const engine::Ref<engine::GameObject>& oldPlayer) {
    switch (leads) {
        case PanelButton::Leads::Resumes:
            EXPECT_EQ(status(), GameStatus::Play);
            EXPECT_TRUE(oldPlayer);
            return;
        case PanelButton::Leads::SameLevelAgain:
            EXPECT_EQ(engine::Scenes::activeBuildIndex(), 3);
            EXPECT_FALSE(oldPlayer);  // a new scene
            EXPECT_EQ(status(), GameStatus::Idle);
            return;
        case PanelButton::Leads::NextLevel:
            EXPECT_EQ(engine::Scenes::activeBuildIndex(), 4);
            return;
        case PanelButton::Leads::Menu:
            EXPECT_EQ(engine::Scenes::activeName(), "Menu");
            return;
    }
}

class LevelPanelButton : public test::ScreenFixtureWith<::testing::TestWithParam<PanelButton>> {
  protected:
    void SetUp() override {
        test::ScreenFixtureWith<::testing::TestWithParam<PanelButton>>::SetUp();
        withoutAds();
    }
};

// Every button of the real pause, fail and win panels does what it says (a
// win panel whose "Replay" opened the menu used to pass every test).
TEST_P(LevelPanelButton, DoesWhatItSays) {
    const PanelButton& c = GetParam();
    screens->open(3);
    screens->click("Tips/Tip6/ButtonSkip");
    screens->frames(130);
    ASSERT_EQ(status(), GameStatus::Play);
    c.reach(*screens);
    const std::string panel = std::string(c.button).substr(0, std::string(c.button).find('/'));
    ASSERT_TRUE(screens->shown(panel));
    engine::Ref<engine::GameObject> oldPlayer = engine::Scenes::active().findWithTag("Player");
    screens->clickOn(c.button);
    screens->frames(70);
    expectLead(c.leads, oldPlayer);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LevelPanelButton, ::testing::ValuesIn(kPanelButtons),
                         [](const auto& info) { return std::string(info.param.name); });

// Back on every panel of a level: it pauses a run, resumes from the pause
// menu, and leaves the fail and win panels for the menu.
TEST_P(LevelInterface, BackOnEveryPanel) {
    openLevel(3);
    startRun();
    screens->back();
    EXPECT_EQ(status(), GameStatus::Pause);
    screens->frames(70);
    ASSERT_TRUE(screens->shown("PausePanel"));
    screens->back();
    EXPECT_EQ(status(), GameStatus::Play);

    for (void (*reach)(test::ScreenDriver&) : {failPanel, winPanel}) {
        openLevel(3);
        startRun();
        reach(*screens);
        screens->back();
        screens->frames(70);
        EXPECT_EQ(engine::Scenes::activeName(), "Menu");
    }
}

// The countdown used to show the magnet whatever ran.
TEST_P(LevelInterface, TheCountdownShowsThePowerUpThatRuns) {
    openLevel(3);
    startRun();
    GameManager::Instance().ActiveShield();
    screens->frames(1);
    ASSERT_TRUE(screens->shown("BlanaPanel"));
    EXPECT_TRUE(screens->shown("BlanaPanel/ShieldIcon"));
    EXPECT_FALSE(screens->shown("BlanaPanel/MagnetIcon"));
    GameManager::Instance().ActiveMagnet();
    screens->frames(1);
    EXPECT_TRUE(screens->shown("BlanaPanel/MagnetIcon"));
    EXPECT_FALSE(screens->shown("BlanaPanel/ShieldIcon"));
}

// Each tip's text starts a clear gap right of its picture (the "Candies"
// text used to touch its icon), whatever the text says.
TEST_P(LevelInterface, TipTextsKeepClearOfTheirPictures) {
    openLevel(3);
    const std::string set = tipsSet(GetParam());
    for (int page = 1; page <= 11; ++page) {
        const std::string p = set + std::to_string(page);
        const engine::Rect picture =
            screens->ui(p + "/Picture").getComponent<engine::UiRect>()->canvasRect();
        for (const char* line : {"/Line1", "/Line2"}) {
            const engine::Rect text =
                screens->ui(p + line).getComponent<engine::UiRect>()->canvasRect();
            EXPECT_GE(text.x - (picture.x + picture.w), 20.0f) << p << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, LevelInterface,
                         ::testing::Values(Walk::Pointer, Walk::Arrows, Walk::Remote),
                         [](const auto& info) { return test::walkName(info.param); });

}  // namespace
}  // namespace velmora
