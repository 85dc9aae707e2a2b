// Every button a finger can reach on a phone answers over at least a
// fingertip's room: 44 CSS pixels square on a 915x412 landscape screen,
// where the 1280x720 canvas is drawn 412/720 CSS pixels to its pixel. The
// screens are built for that screen (their layout for small touch screens),
// and each button is probed all over its hit area.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "hud/game_gui_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_tree.hpp"
#include "support/game/screen_driver.hpp"

namespace velmora {
namespace {

using test::ScreenDriver;

constexpr float kFingertipCssPixels = 44.0f;
constexpr float kPhoneCanvasPixelInCss = 412.0f / 720.0f;
constexpr float kRoom = kFingertipCssPixels / kPhoneCanvasPixelInCss;  // about 77 canvas pixels

// The buttons a tap can reach now: pressed at their middle, they answer.
std::vector<engine::Button*> reachableButtons(const engine::Scene& scene) {
    std::vector<engine::Button*> found;
    for (const auto& object : scene.objects()) {
        engine::Button* b = object->getComponent<engine::Button>();
        const engine::UiRect* rect = object->getComponent<engine::UiRect>();
        if (b != nullptr && rect != nullptr && object->activeInHierarchy() &&
            engine::UiTree::buttonAt(scene, rect->canvasRect().center()) == b) {
            found.push_back(b);
        }
    }
    return found;
}

// Where, in a fingertip's square around the button's middle (or its drawn
// size where that is larger), a tap reaches something else; empty when nowhere.
std::string misses(const engine::Scene& scene, engine::Button& button) {
    const engine::Rect drawn = button.gameObject().getComponent<engine::UiRect>()->canvasRect();
    const engine::Rect wanted = engine::Rect::centered(
        drawn.center(), {std::max(drawn.w, kRoom - 0.5f), std::max(drawn.h, kRoom - 0.5f)});
    int missed = 0;
    int probed = 0;
    std::string first;
    for (float y = wanted.y; y <= wanted.y + wanted.h; y += std::min(4.0f, wanted.h / 20.0f)) {
        for (float x = wanted.x; x <= wanted.x + wanted.w; x += std::min(4.0f, wanted.w / 20.0f)) {
            ++probed;
            engine::Button* hit = engine::UiTree::buttonAt(scene, {x, y});
            if (hit != &button) {
                if (missed++ == 0) {
                    first = "(" + std::to_string(static_cast<int>(x)) + "," +
                            std::to_string(static_cast<int>(y)) + ") reaches " +
                            (hit != nullptr ? hit->gameObject().name() : std::string("nothing"));
                }
            }
        }
    }
    if (missed == 0) {
        return {};
    }
    return button.gameObject().name() + ": " + std::to_string(missed) + " of " +
           std::to_string(probed) + " points miss it, first " + first;
}

struct Screen {
    const char* name;
    std::function<void(ScreenDriver&)> show;
};

void openMenuPanel(ScreenDriver& s, const char* button) {
    s.open("Menu");
    s.frames(40);
    if (button != nullptr) {
        s.click(std::string("MainPanel/") + button);
        s.frames(40);
    }
}

// A level's own panels shown alone, as its status shows them.
void showLevelPanels(ScreenDriver& s, std::vector<std::string> shown) {
    s.open(3);
    s.frames(5);
    // The cover that hides the level until the tips close goes, as the run's start clears it.
    for (const char* name : {"WinnerPanel", "FailPanel", "PausePanel", "Tips", "FadePanel",
                             "ArrowPanel", "ButtonMenuPanel"}) {
        s.ui(name).setActive(std::find(shown.begin(), shown.end(), name) != shown.end());
    }
    s.frames(3);
}

class TouchHitAreaTest : public test::ScreenFixtureWith<::testing::TestWithParam<Screen>> {
  protected:
    test::Walk walkFor() const override { return test::Walk::Pointer; }
    void SetUp() override {
        ScreenFixtureWith::SetUp();
        screens->input.setLastDevice(engine::InputDevice::Touch);
        engine::UiTree::setLeastHitSize({kRoom, kRoom});
    }
};

TEST_P(TouchHitAreaTest, EveryButtonAnswersOverAFingertipOnAPhone) {
    GetParam().show(*screens);
    const engine::Scene& scene = engine::Scenes::active();
    const std::vector<engine::Button*> buttons = reachableButtons(scene);
    ASSERT_FALSE(buttons.empty()) << GetParam().name << " shows no button";
    for (engine::Button* b : buttons) {
        EXPECT_EQ(misses(scene, *b), "") << GetParam().name;
    }
}

const Screen kScreens[] = {
    {"consent", [](ScreenDriver& s) { s.open(0), s.frames(40); }},
    {"main menu", [](ScreenDriver& s) { openMenuPanel(s, nullptr); }},
    {"levels", [](ScreenDriver& s) { openMenuPanel(s, "ButtonLevels"); }},
    {"options", [](ScreenDriver& s) { openMenuPanel(s, "ButtonOptions"); }},
    {"credits", [](ScreenDriver& s) { openMenuPanel(s, "ButtonCredits"); }},
    {"shop", [](ScreenDriver& s) { s.open("Shop"), s.frames(40); }},
    {"tips", [](ScreenDriver& s) { s.open(3), s.frames(40); }},
    {"running",
     [](ScreenDriver& s) {
         showLevelPanels(s, {"ArrowPanel", "ButtonMenuPanel"});
     }},
    {"pause", [](ScreenDriver& s) { showLevelPanels(s, {"PausePanel"}); }},
    {"won", [](ScreenDriver& s) { showLevelPanels(s, {"WinnerPanel"}); }},
    {"lost", [](ScreenDriver& s) { showLevelPanels(s, {"FailPanel"}); }},
};

INSTANTIATE_TEST_SUITE_P(Screens, TouchHitAreaTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(TouchHitAreaRule, AButtonAnswersAroundItOnlyOnATouchScreensRoom) {
    engine::UiTree::setLeastHitSize({});
    EXPECT_EQ(engine::UiTree::hitRect({100.0f, 100.0f, 40.0f, 20.0f}),
              (engine::Rect{100.0f, 100.0f, 40.0f, 20.0f}));
    engine::UiTree::setLeastHitSize({80.0f, 80.0f});
    EXPECT_EQ(engine::UiTree::hitRect({100.0f, 100.0f, 40.0f, 20.0f}),
              (engine::Rect{80.0f, 70.0f, 80.0f, 80.0f}));
    // Larger than the room already: as drawn.
    EXPECT_EQ(engine::UiTree::hitRect({0.0f, 0.0f, 300.0f, 100.0f}),
              (engine::Rect{0.0f, 0.0f, 300.0f, 100.0f}));
    engine::UiTree::setLeastHitSize({});
}

}  // namespace
}  // namespace velmora
