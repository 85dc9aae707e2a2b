/*
 * Builds the canvas parts for practice and watched runs and hands them to the component that runs
 * each: PracticeRunner or WatchRunner. Tags, notice and finish panel are created inactive, and the
 * runners keep hold of them. addPracticeInterface comes before practiceFromHereButton, which needs
 * the runner it returns. The button actions hold that runner by reference, so it must live as long
 * as the buttons do.
 */
#include "scenes/practice_interface.hpp"

#include <string>

#include "core/control_words.hpp"
#include "hud/game_gui_manager.hpp"
#include "hud/practice_runner.hpp"
#include "hud/progress_line.hpp"
#include "hud/try_counter.hpp"
#include "hud/watch_runner.hpp"
#include "menus/arrow_detect.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "platform/ui/ui_rect.hpp"
#include "scenes/screen_kit.hpp"

namespace velmora {

namespace {

using engine::Button;
using engine::Color;
using engine::GameObject;
namespace colors = screen::colors;

// Top left, under the score bar, clear of the power-up countdown.
constexpr engine::Vec2 kTagAt{-530.0f, 262.0f};
constexpr engine::Vec2 kTagSize{170.0f, 44.0f};

// Practice and watching share this one place on the canvas, so only one of the two tags can be
// shown at a time without covering the other. The corner radius of 22 is half the height of 44,
// which makes the ends round.
GameObject& tag(GameObject& canvas, const char* name, const char* text, Color color) {
    GameObject& pill = engine::makePanel(canvas, name, kTagAt, kTagSize, color, 22.0f);
    engine::makeLabel(pill, "Text", {0.0f, 0.0f}, kTagSize, text, 26.0f, colors::kCover).bold =
        true;
    pill.setActive(false);
    return pill;
}

GameObject& donePanel(GameObject& canvas, PracticeRunner& practice) {
    GameObject& panel =
        screen::makeScreenPanel(canvas, "PracticeDonePanel", {0.0f, 0.0f}, {680.0f, 360.0f});
    screen::makeTitle(panel, "Practice complete!", {0.0f, 120.0f}, 46.0f);
    engine::makeLabel(panel, "Text", {0.0f, 50.0f}, {620.0f, 34.0f},
                      "You reached the finish. Practice saves nothing:", 24.0f, colors::kText);
    engine::makeLabel(panel, "Text2", {0.0f, 16.0f}, {620.0f, 34.0f},
                      "play the level to earn its stars.", 24.0f, colors::kText);
    // The two buttons are 250 wide and centred at -140 and 140, so they end at -15 and begin at
    // 15: a gap of 30.
    Button& again = screen::makeScreenButton(panel, "ButtonPracticeAgain", {-140.0f, -80.0f},
                                             {250.0f, 60.0f}, "Practice again", colors::kButton,
                                             [&practice] { practice.PracticeAgain(); });
    Button& levels =
        screen::makeScreenButton(panel, "ButtonLevels", {140.0f, -80.0f}, {250.0f, 60.0f}, "Levels",
                                 colors::kButtonQuiet, [&practice] { practice.BackToLevels(); });
    ArrowDetect& nav = panel.addComponent<ArrowDetect>();
    // Columns times rows must match the list: 2 x 1 for two buttons, given from left to right as
    // they lie on the panel.
    nav.countColumns = 2;
    nav.countRows = 1;
    nav.Buttons = {&again, &levels};
    // Cancel is tied to the button that leaves, not to the one that starts another practice run.
    nav.CancelButton = &levels;
    panel.setActive(false);
    return panel;
}

}  // namespace

PracticeRunner& addPracticeInterface(GameObject& canvas, GameGuiManager& gui) {
    canvas.addComponent<TryCounter>();
    PracticeRunner& practice = canvas.addComponent<PracticeRunner>();
    practice.Gui = &gui;
    // The same colour marks the "Practice from here" button, so the tag and the way into practice
    // look alike.
    practice.Tag = tag(canvas, "PracticeTag", "Practice", ProgressLine::kPracticeColor);
    engine::Label& notice =
        engine::makeLabel(canvas, "PracticeNotice", {0.0f, 180.0f}, {700.0f, 50.0f},
                          "Back at the flag", 36.0f, colors::kTitle);
    notice.bold = true;
    notice.gameObject().setActive(false);
    practice.Notice = &notice;
    practice.DonePanel = donePanel(canvas, practice);
    return practice;
}

Button& practiceFromHereButton(GameObject& pausePanel, engine::Vec2 at, PracticeRunner& practice) {
    return screen::makeScreenButton(pausePanel, "ButtonPracticeHere", at, {300.0f, 56.0f},
                                    "Practice from here", ProgressLine::kPracticeColor,
                                    [&practice] { practice.PracticeFromHere(); });
}

void addWatchInterface(GameObject& canvas, GameGuiManager& gui) {
    WatchRunner& watch = canvas.addComponent<WatchRunner>();
    watch.Gui = &gui;
    GameObject& pill = tag(canvas, "WatchTag", "Watching", colors::kTitle);
    // The device is read once, while the interface is built: switching from touch to keys
    // afterwards does not reword the hint.
    const bool touch = engine::Input::frame().lastDevice == engine::InputDevice::Touch;
    const std::string hint =
        touch ? "Tap Back to stop"
              : std::string(ControlWords::back(ControlWords::inUse())) + " to stop";
    // Centred 40 below the pill's middle and 30 high, the hint starts 3 below the pill's lower
    // edge.
    engine::makeLabel(pill, "Hint", {0.0f, -40.0f}, {260.0f, 30.0f}, hint, 22.0f, colors::kText);
    // A child of the pill, so it appears and disappears with it, though it sits far to the right:
    // -530 + 1070 = 540 and 262 - 12 = 250 on the canvas. Its own action is empty; the runner
    // receives the button's rectangle below.
    Button& stop = screen::makeScreenButton(pill, "ButtonStop", {1070.0f, -12.0f}, {130.0f, 60.0f},
                                            "Back", colors::kButtonQuiet, {});
    watch.Tag = pill;
    watch.StopButton = stop.getComponent<engine::UiRect>();
}

}  // namespace velmora
