// The main menu as the game builds it, walked with the arrows of a desktop
// and with a TV remote: every panel switch both ways, Back on every panel,
// and where the highlight stands after each.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/level_manager.hpp"
#include "menus/levels_buttons.hpp"
#include "menus/options_panel.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/os/os.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_rect.hpp"
#include "sound/interface_sounds.hpp"
#include "sound/sound_bank.hpp"
#include "support/game/screen_driver.hpp"

namespace velmora {
namespace {

using test::Walk;
using test::WalkedScreens;

struct PanelCase {
    const char* button;  // on the main panel
    const char* panel;
};

constexpr PanelCase kPanels[] = {
    {.button = "ButtonLevels", .panel = "LevelsPanel"},
    {.button = "ButtonOptions", .panel = "OptionsPanel"},
    {.button = "ButtonCredits", .panel = "CreditsPanel"},
};

// The press that opens a panel belongs to the main panel: the new panel must
// not take it too (it would start level 1, switch the sound off, or bounce
// back to the menu). The second visit is the one that went wrong: by then
// the panel's navigation has started.
TEST_P(WalkedScreens, APressThatOpensAPanelActsOnlyOnTheMainPanelOnEveryVisit) {
    screens->open("Menu");
    for (const PanelCase& c : kPanels) {
        for (int visit = 1; visit <= 2; ++visit) {
            SCOPED_TRACE(std::string(c.panel) + " visit " + std::to_string(visit));
            screens->walkTo("MainPanel", c.button);
            screens->submit();
            ASSERT_TRUE(screens->shown(c.panel));
            screens->frames(70);
            EXPECT_EQ(screens->sceneName(), "Menu");
            EXPECT_TRUE(screens->shown(c.panel));
            EXPECT_FALSE(screens->shown("MainPanel"));
            EXPECT_FALSE(sandbox->fileExists("/options.json"));
            screens->back();
            ASSERT_TRUE(screens->shown("MainPanel"));
        }
    }
}

// The mouse and the arrows move one highlight: the arrows go on from the
// button the mouse lit, and a mouse that leaves for empty space leaves the
// highlight where it was, so "Submit" presses the button that is lit.
TEST_P(WalkedScreens, MouseAndArrowsShareOneHighlight) {
    screens->open("Menu");
    EXPECT_EQ(screens->highlighted(), "ButtonNewGame");
    screens->pointAt("MainPanel/ButtonShop");
    screens->frames(1);
    EXPECT_EQ(screens->highlighted(), "ButtonShop");
    EXPECT_EQ(screens->highlightedCount(), 1);
    screens->down();
    EXPECT_EQ(screens->highlighted(), "ButtonOptions");
    EXPECT_EQ(screens->highlightedCount(), 1);
    screens->pointAt(640.0f, 20.0f);  // above the panel
    screens->frames(1);
    EXPECT_EQ(screens->highlighted(), "ButtonOptions");
    screens->submit();
    EXPECT_TRUE(screens->shown("OptionsPanel"));
}

// Back leaves every panel for the main panel, and the highlight stands on the
// button the player came from, not on "New game".
TEST_P(WalkedScreens, BackFromEveryPanelReturnsToTheButtonThatOpenedIt) {
    screens->open("Menu");
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.panel);
        screens->walkTo("MainPanel", c.button);
        screens->submit();
        ASSERT_TRUE(screens->shown(c.panel));
        screens->back();
        EXPECT_TRUE(screens->shown("MainPanel"));
        EXPECT_FALSE(screens->shown(c.panel));
        EXPECT_EQ(screens->highlighted(), c.button);
    }
}

// On a TV, Back is the only way out: on the main panel it asks before the
// game ends, with the highlight on "No"; Back or "No" stays, "Yes" quits.
TEST_P(WalkedScreens, BackOnTheMainPanelAsksBeforeQuittingWithNoHighlighted) {
    screens->open("Menu");
    screens->walkTo("MainPanel", "ButtonShop");
    screens->back();
    ASSERT_TRUE(screens->shown("QuitPanel"));
    EXPECT_FALSE(screens->shown("MainPanel"));
    EXPECT_EQ(screens->highlighted(), "ButtonNo");
    screens->back();
    EXPECT_TRUE(screens->shown("MainPanel"));
    EXPECT_EQ(screens->highlighted(), "ButtonShop");
    EXPECT_FALSE(engine::Os::quitRequested());

    screens->back();
    screens->submit();  // "No"
    EXPECT_TRUE(screens->shown("MainPanel"));
    EXPECT_FALSE(engine::Os::quitRequested());

    screens->back();
    screens->right();
    EXPECT_EQ(screens->highlighted(), "ButtonYes");
    screens->submit();
    EXPECT_TRUE(engine::Os::quitRequested());
}

// The mouse rests where level 8 comes up in the grid: Enter on "Levels" must
// open the grid on level 1, and a second Enter play it (the resting pointer
// used to light level 8, so the second Enter said "Level 8 opens when you
// win level 7").
TEST_P(WalkedScreens, APointerAtRestOverTheGridTakesNoHighlightFromTheKeys) {
    screens->open("Menu");
    screens->pointAt(520.0f, 310.0f);  // beside the menu's buttons: level 8 of the grid
    screens->pointAt(522.0f, 310.0f);
    screens->walkTo("MainPanel", "ButtonLevels");
    screens->submit();
    ASSERT_TRUE(screens->shown("LevelsPanel"));
    screens->frames(30);
    EXPECT_EQ(screens->ui("LevelsPanel/Grid").getComponent<LevelsButtons>()->SelectedIndex(), 0);
    EXPECT_EQ(screens->highlightedCount(), 1);
    screens->submit();
    screens->frames(2);
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 1);
}

// The mouse rests low over the grid, where "Quit" comes up on the main
// panel: Back lands on "Levels", the button that opened the grid.
TEST_P(WalkedScreens, BackUnderAPointerAtRestLandsOnTheButtonThatOpenedThePanel) {
    screens->open("Menu");
    screens->walkTo("MainPanel", "ButtonLevels");
    screens->submit();
    ASSERT_TRUE(screens->shown("LevelsPanel"));
    screens->pointAt(640.0f, 590.0f);
    screens->pointAt(641.0f, 594.0f);
    screens->back();
    ASSERT_TRUE(screens->shown("MainPanel"));
    screens->frames(30);
    EXPECT_EQ(screens->highlighted(), "ButtonLevels");
}

// Back from the shop stands on the button that opened it, on the panel it
// stands on: the main menu's "Shop", or the level grid's.
TEST_P(WalkedScreens, BackFromTheShopReturnsToTheButtonThatOpenedIt) {
    const auto toTheShopAndBack = [this] {
        screens->submit();
        screens->frames(70);
        ASSERT_EQ(screens->sceneName(), "Shop");
        screens->back();
        screens->frames(2);
        ASSERT_EQ(screens->sceneName(), "Menu");
    };
    screens->open("Menu");
    screens->walkTo("MainPanel", "ButtonShop");
    toTheShopAndBack();
    EXPECT_TRUE(screens->shown("MainPanel"));
    EXPECT_EQ(screens->highlighted(), "ButtonShop");
    EXPECT_EQ(screens->highlightedCount(), 1);

    screens->walkTo("MainPanel", "ButtonLevels");
    screens->submit();
    screens->walkTo("LevelsPanel", "ButtonBack");
    screens->right();
    ASSERT_EQ(screens->highlighted(), "ButtonShop");
    toTheShopAndBack();
    EXPECT_TRUE(screens->shown("LevelsPanel"));
    EXPECT_FALSE(screens->shown("MainPanel"));
    EXPECT_EQ(screens->highlighted(), "ButtonShop");
    EXPECT_EQ(screens->highlightedCount(), 1);
    EXPECT_EQ(screens->ui("LevelsPanel/Grid").getComponent<LevelsButtons>()->SelectedIndex(), 21);
    // Back from the grid, too, lands where the player came from.
    screens->back();
    EXPECT_TRUE(screens->shown("MainPanel"));
    EXPECT_EQ(screens->highlighted(), "ButtonLevels");
    // And Enter acts on what is lit.
    screens->walkTo("MainPanel", "ButtonLevels");
    screens->submit();
    screens->walkTo("LevelsPanel", "ButtonBack");
    screens->right();
    screens->submit();
    screens->frames(70);
    EXPECT_EQ(screens->sceneName(), "Shop");
}

INSTANTIATE_TEST_SUITE_P(Walks, WalkedScreens, ::testing::Values(Walk::Arrows, Walk::Remote),
                         [](const auto& info) { return test::walkName(info.param); });

using MenuScene = test::ScreenFixture;

TEST_F(MenuScene, ThePrivacyButtonOpensThePageThatShipsWithTheGame) {
    std::vector<std::string> opened;
    engine::Os::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    screens->open("Menu");
    screens->clickOn("MainPanel/ButtonPrivacy");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("file:///", 0), 0u);
    EXPECT_TRUE(opened[0].ends_with("/assets/privacy.html")) << opened[0];
}

// The options panel says what the window shows, also after F11 (it used to
// say "off" in a fullscreen window), and asks for the other state.
TEST_F(MenuScene, TheFullscreenOptionFollowsTheWindow) {
    engine::Os::noteFullscreen(false);
    screens->open("Menu");
    screens->click("MainPanel/ButtonOptions");
    screens->frames(1);
    EXPECT_EQ(screens->text("OptionsPanel/FullscreenValue"), "Fullscreen: off");
    engine::Os::noteFullscreen(true);  // F11
    screens->frames(1);
    EXPECT_EQ(screens->text("OptionsPanel/FullscreenValue"), "Fullscreen: on");
    screens->click("OptionsPanel/FullscreenToggle");
    EXPECT_EQ(engine::Os::takeFullscreenRequest(), false);
}

// The music's volume in the options acts on the tune the player hears: the
// menu's first seconds, rendered through the mix at full volume and again
// at half, are 6 dB apart.
TEST_F(MenuScene, TheMusicVolumeActsOnTheTuneHeard) {
    screens->open("Menu");
    auto options = [&] { return screens->ui("OptionsPanel").getComponent<OptionsPanel>(); };
    for (int i = 0; i < 10; ++i) {
        options()->MusicLouder();
    }
    ASSERT_FLOAT_EQ(engine::AudioDevice::musicVolume(), 1.0f);
    // The menu's tune from its start, on a fresh mix each time.
    auto heard = [&] {
        engine::AudioDevice::useOffline();
        engine::AudioDevice::playMusic(SoundBank::tune("MenuMusic"));
        std::vector<std::int16_t> out;
        engine::AudioDevice::renderOffline(out, 3 * 44100);
        double sum = 0.0;
        for (std::int16_t s : out) {
            sum += static_cast<double>(s) * s;
        }
        return std::sqrt(sum / static_cast<double>(out.size()));
    };
    const double full = heard();
    for (int i = 0; i < 5; ++i) {
        options()->MusicQuieter();
    }
    ASSERT_FLOAT_EQ(engine::AudioDevice::musicVolume(), 0.5f);
    const double half = heard();
    EXPECT_GT(full, 100.0);
    EXPECT_NEAR(20.0 * std::log10(half / full), -6.0, 0.3);
    options()->ToggleMusic();
    EXPECT_EQ(heard(), 0.0);
    engine::AudioDevice::useNull();
}

// The mouse that clicked the consent answer rests over the menu's privacy
// button: it must not take the highlight from "New game" until it moves.
TEST_F(MenuScene, TheMouseThatAnsweredTheConsentTakesNoHighlightInTheMenu) {
    screens->open("Consent");
    screens->clickOn("ConsentPanel/NoButton");
    screens->frames(40);
    ASSERT_EQ(screens->sceneName(), "Menu");
    EXPECT_EQ(screens->highlighted(), "ButtonNewGame");
    screens->submit();
    screens->frames(70);
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 1);
}

// With the mouse, too, the menu comes back from the shop where it was left.
TEST_F(MenuScene, AMouseBackFromTheShopFindsTheGridsShopButtonLit) {
    screens->open("Menu");
    screens->clickOn("MainPanel/ButtonLevels");
    screens->clickOn("LevelsPanel/ButtonShop");
    screens->frames(70);
    ASSERT_EQ(screens->sceneName(), "Shop");
    screens->clickOn("UpgradesPanel/ButtonMenu");
    screens->frames(2);
    ASSERT_EQ(screens->sceneName(), "Menu");
    EXPECT_TRUE(screens->shown("LevelsPanel"));
    EXPECT_EQ(screens->highlighted(), "ButtonShop");
}

// On a touch screen a tap acts on what it presses and leaves nothing lit:
// Back from a panel used to leave "Privacy policy" lit under the finger,
// and the grid opened with level 8 lit where "Levels" had been tapped.
TEST_F(MenuScene, ATouchLeavesNothingLitBehind) {
    screens->input.setLastDevice(engine::InputDevice::Touch);
    screens->open("Menu");
    screens->clickOn("MainPanel/ButtonOptions");
    ASSERT_TRUE(screens->shown("OptionsPanel"));
    screens->clickOn("OptionsPanel/ButtonBack");
    ASSERT_TRUE(screens->shown("MainPanel"));
    screens->frames(30);
    EXPECT_EQ(engine::Button::focusLook(), engine::Button::FocusLook::None);
    EXPECT_NE(screens->highlighted(), "ButtonPrivacy");

    screens->clickOn("MainPanel/ButtonLevels");
    ASSERT_TRUE(screens->shown("LevelsPanel"));
    screens->frames(30);
    const engine::GameObject* eight = screens->ui("LevelsPanel/Grid").children()[7];
    const engine::Button* focused = engine::Button::focused();
    EXPECT_TRUE(focused == nullptr || &focused->gameObject() != eight);
    EXPECT_EQ(screens->ui("LevelsPanel/Grid").getComponent<LevelsButtons>()->SelectedIndex(), 0);
    EXPECT_EQ(engine::Button::focusLook(), engine::Button::FocusLook::None);
    // The keys bring the ring back.
    screens->input.setLastDevice(engine::InputDevice::Keys);
    screens->right();
    EXPECT_EQ(engine::Button::focusLook(), engine::Button::FocusLook::Ring);
}

// A returning player goes on at the highest open level, the focus on
// "Continue"; "New game" still starts level 1; a new player sees no Continue.
TEST_F(MenuScene, AReturningPlayerContinuesAtTheHighestOpenLevel) {
    screens->open("Menu");
    EXPECT_FALSE(screens->exists("MainPanel/ButtonContinue"));
    EXPECT_EQ(screens->highlighted(), "ButtonNewGame");

    sandbox->writeFile(LevelManager::kLevelsFileName, "7");
    LevelManager::ResetForTests();
    screens->open("Menu");
    EXPECT_EQ(screens->highlighted(), "ButtonContinue");
    EXPECT_EQ(screens->text("MainPanel/ButtonContinue/Text"), "Continue: level 7");
    screens->submit();
    screens->frames(70);
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 7);

    engine::Time::setTimeScale(1.0f);  // as a level's way back to the menu leaves it
    screens->open("Menu");
    screens->walkTo("MainPanel", "ButtonNewGame");
    screens->submit();
    screens->frames(70);
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 1);
}

TEST_F(MenuScene, BackOnTheClosingScreenGoesToTheMenu) {
    screens->open("GameCompleted");
    screens->back();
    screens->frames(2);
    EXPECT_EQ(screens->sceneName(), "Menu");
}

// Every button of a menu panel lies inside it with room to spare ("Quit"
// used to touch the main panel's bottom edge).
TEST_F(MenuScene, ButtonsStandClearOfTheirPanelsEdges) {
    // A new player's menu, and a returning one's with "Continue" on top.
    for (const char* open : {"1", "12"}) {
        SCOPED_TRACE(std::string("highest level ") + open);
        sandbox->writeFile(LevelManager::kLevelsFileName, open);
        LevelManager::ResetForTests();
        screens->open("Menu");
        for (const char* name :
             {"MainPanel", "LevelsPanel", "OptionsPanel", "CreditsPanel", "QuitPanel"}) {
            engine::GameObject& panel = screens->ui(name);
            const engine::Rect outer = panel.getComponent<engine::UiRect>()->canvasRect();
            for (engine::GameObject* child : panel.children()) {
                if (child->getComponent<engine::Button>() == nullptr) {
                    continue;
                }
                const engine::Rect r = child->getComponent<engine::UiRect>()->canvasRect();
                SCOPED_TRACE(std::string(name) + "/" + child->name());
                EXPECT_GE(r.x - outer.x, 12.0f);
                EXPECT_GE(outer.x + outer.w - (r.x + r.w), 12.0f);
                EXPECT_GE(r.y - outer.y, 12.0f);
                EXPECT_GE(outer.y + outer.h - (r.y + r.h), 12.0f);
            }
        }
    }
}

TEST_F(MenuScene, TheQuitButtonAsksTheSameQuestion) {
    screens->open("Menu");
    screens->clickOn("MainPanel/ButtonQuit");
    EXPECT_TRUE(screens->shown("QuitPanel"));
    screens->clickOn("QuitPanel/ButtonYes");
    EXPECT_TRUE(engine::Os::quitRequested());
}

// A press on a locked level is never met with silence: the button shakes and
// buzzes and the panel says which win opens it; an open level opens.
TEST_F(MenuScene, ALockedLevelSaysNoAndWhatOpensItAnOpenOneOpens) {
    installInterfaceSounds();
    sandbox->writeFile(LevelManager::kLevelsFileName, "3");
    screens->open("Menu");
    screens->walkTo("MainPanel", "ButtonLevels");
    screens->submit();
    ASSERT_TRUE(screens->shown("LevelsPanel"));
    EXPECT_EQ(screens->text("LevelsPanel/Notice"), "");
    for (int i = 0; i < 4; ++i) {
        screens->right();
    }
    ASSERT_EQ(screens->highlighted(), "LevelButton");
    engine::AudioDevice::clearHistory();
    screens->submit();
    screens->frames(60);
    EXPECT_EQ(screens->sceneName(), "Menu");
    EXPECT_EQ(screens->text("LevelsPanel/Notice"), "Level 5 opens when you win level 4");
    std::vector<std::string> played;
    for (const auto& r : engine::AudioDevice::history()) {
        played.push_back(r.clip);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Click", "Refused"}));

    // Shown again, the panel starts without the old notice.
    screens->back();
    screens->submit();
    EXPECT_EQ(screens->text("LevelsPanel/Notice"), "");
    screens->right();  // level 2
    screens->submit();
    screens->frames(2);
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 2);
}

TEST_F(MenuScene, ALockedLevelShakesAndComesBackToItsPlace) {
    sandbox->writeFile(LevelManager::kLevelsFileName, "1");
    screens->open("Menu");
    screens->click("MainPanel/ButtonLevels");
    screens->frames(2);
    engine::GameObject& locked = *screens->ui("LevelsPanel/Grid").children()[9];
    const engine::Vec3 home = locked.transform().localPosition();
    locked.sendMessage("OnClick");
    screens->frames(5);
    EXPECT_NE(locked.transform().localPosition().x, home.x);
    screens->frames(30);
    EXPECT_EQ(locked.transform().localPosition().x, home.x);
    EXPECT_EQ(screens->text("LevelsPanel/Notice"), "Level 10 opens when you win level 9");
}

}  // namespace
}  // namespace velmora
