// The main menu as the game builds it, walked with the arrows of a desktop
// and with a TV remote: every panel switch both ways, Back on every panel,
// and where the highlight stands after each.
#include <gtest/gtest.h>

#include <string>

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

INSTANTIATE_TEST_SUITE_P(Walks, WalkedScreens, ::testing::Values(Walk::Arrows, Walk::Remote),
                         [](const auto& info) { return test::walkName(info.param); });

}  // namespace
}  // namespace velmora
