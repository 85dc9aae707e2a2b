// The desktop input source, fed with synthetic SDL events (SDL's events
// alone: no window, so no display and no video driver is needed).
#include "platform/input/sdl_input.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

// Gives a test a fresh input source and one frame that is reused from poll to poll. The push
// helpers are static and take no instance, so what they push reaches the fixture's input when it
// is polled. Tests therefore push first, then call poll(), then read the frame through axis(),
// button() or its pointer and touches. Several pushes before one poll() count as happening within
// a single frame, and a poll() with nothing pushed stands for a frame that passes quietly.
class SdlInputTest : public ::testing::Test {
  protected:
    // A fatal assertion in SetUp makes GoogleTest skip the test body, so a source that failed to
    // start reports its own error instead of a string of failed expectations.
    void SetUp() override {
        ASSERT_TRUE(input.ok()) << input.error();
        poll();  // drop whatever SDL queued at start-up
    }
    // Edges are cleared before polling because the frame is reused: a down or up left from the
    // previous poll would otherwise look like a new one. The returned reference is to the
    // fixture's own frame, so the next call overwrites what it shows.
    const InputFrame& poll() {
        frame.clearEdges();
        input.poll(frame);
        return frame;
    }
    // Reads what the last poll() left in the frame and does not poll itself, so events pushed
    // since then do not show here yet.
    float axis(const char* name) { return frame.axes[name]; }
    const ButtonState& button(const char* name) { return frame.buttons[name]; }

    SdlInput input;
    InputFrame frame;
};

// One key and what it should give while it is down. Zero on both axes with a null button means
// that the key is accepted but moves nothing, as with X.
struct KeyCase {
    const char* key;
    float horizontal;
    float vertical;
    const char* button;  // or null
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// KeyCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.key;
}

class SdlInputKeys : public SdlInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SdlInputKeys, MapToTheVirtualInputs) {
    const KeyCase& c = GetParam();
    // Stops here if the key name is refused. Otherwise the X case, which expects nothing to
    // happen, would pass without any key having been pressed.
    ASSERT_TRUE(SdlInput::pushKey(c.key, true)) << c.key;
    poll();
    EXPECT_EQ(axis("Horizontal"), c.horizontal);
    EXPECT_EQ(axis("Vertical"), c.vertical);
    // Both buttons are checked for each key, so Return has to press Submit and also leave Cancel
    // alone, and an arrow key has to leave both alone.
    for (const char* name : {"Submit", "Cancel"}) {
        // The null test comes first because a std::string must not be built from a null pointer.
        // The conversion is needed too: comparing two const char* would compare addresses, not
        // text.
        bool mine = c.button != nullptr && std::string(c.button) == name;
        EXPECT_EQ(button(name).down, mine) << name;
        EXPECT_EQ(button(name).held, mine) << name;
    }
    // Nothing was pushed since the last poll, so this frame shows what a key that simply stays
    // down looks like.
    poll();
    if (c.button != nullptr) {
        EXPECT_FALSE(button(c.button).down);  // down lasts one frame
        EXPECT_TRUE(button(c.button).held);
    }
    // The release has to undo whatever the press did: both axes return to zero and the button, if
    // there is one, reports up once it is no longer held.
    ASSERT_TRUE(SdlInput::pushKey(c.key, false));
    poll();
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_EQ(axis("Vertical"), 0.0f);
    if (c.button != nullptr) {
        EXPECT_TRUE(button(c.button).up);
        EXPECT_FALSE(button(c.button).held);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keyboard, SdlInputKeys,
    ::testing::Values(KeyCase{"Left", -1, 0, nullptr}, KeyCase{"A", -1, 0, nullptr},
                      KeyCase{"Right", 1, 0, nullptr}, KeyCase{"D", 1, 0, nullptr},
                      KeyCase{"Up", 0, 1, nullptr}, KeyCase{"W", 0, 1, nullptr},
                      KeyCase{"Down", 0, -1, nullptr}, KeyCase{"S", 0, -1, nullptr},
                      KeyCase{"Return", 0, 0, "Submit"}, KeyCase{"Space", 0, 0, "Submit"},
                      KeyCase{"Keypad Enter", 0, 0, "Submit"}, KeyCase{"Escape", 0, 0, "Cancel"},
                      KeyCase{"Backspace", 0, 0, "Cancel"},
                      // A TV remote's select and back.
                      KeyCase{"Select", 0, 0, "Submit"}, KeyCase{"AC Back", 0, 0, "Cancel"},
                      KeyCase{"X", 0, 0, nullptr}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so
        // "Keypad Enter" becomes Keypad_Enter. The results must also differ from each other within
        // the suite.
        std::string n = info.param.key;
        for (char& ch : n) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return n;
    });

TEST_F(SdlInputTest, PressAndReleaseWithinOneFrameStillCountsAsDown) {
    // A button may report down and up in the same frame, with held already false. Directions
    // behave differently: the tap tests below expect a short press to stay on the axis for a whole
    // frame.
    SdlInput::pushKey("Return", true);
    SdlInput::pushKey("Return", false);
    poll();
    EXPECT_TRUE(button("Submit").down);
    EXPECT_TRUE(button("Submit").up);
    EXPECT_FALSE(button("Submit").held);
}

// A press shorter than a frame, from every kind of control that moves the
// character or the highlight: held in the frame it falls in, let go in the
// next, and nothing after.
struct TapCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. They can
    // still use kPad because it is a constant at namespace scope.
    void (*press)(bool down);
    float horizontal;
    float vertical;
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr int kPad = 5;

// Every row moves exactly one axis, and the tests below that add the two axes together depend on
// it. A stick is let go by sending it back to 0. Its vertical axis runs the other way from
// Vertical, so lefty at 1 expects -1, and leftx at 0.9 expects a full 1.
const TapCase kTaps[] = {
    {"KeyUp", [](bool d) { SdlInput::pushKey("Up", d); }, 0, 1},
    {"KeyW", [](bool d) { SdlInput::pushKey("W", d); }, 0, 1},
    {"KeyDown", [](bool d) { SdlInput::pushKey("Down", d); }, 0, -1},
    {"KeyLeft", [](bool d) { SdlInput::pushKey("Left", d); }, -1, 0},
    {"KeyRight", [](bool d) { SdlInput::pushKey("Right", d); }, 1, 0},
    {"PadUp", [](bool d) { SdlInput::pushControllerButton(kPad, "dpup", d); }, 0, 1},
    {"PadLeft", [](bool d) { SdlInput::pushControllerButton(kPad, "dpleft", d); }, -1, 0},
    {"StickDown", [](bool d) { SdlInput::pushControllerAxis(kPad, "lefty", d ? 1.0f : 0.0f); }, 0,
     -1},
    {"StickRight", [](bool d) { SdlInput::pushControllerAxis(kPad, "leftx", d ? 0.9f : 0.0f); }, 1,
     0},
};

class SdlInputTaps : public SdlInputTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(SdlInputTaps, APressShorterThanAFrameIsHeldForOneFrame) {
    const TapCase& c = GetParam();
    // Both events are waiting before the first poll. Taking just the final state of the control
    // would miss the press altogether, so it has to be remembered until a frame has shown it.
    c.press(true);
    c.press(false);
    poll();
    EXPECT_EQ(axis("Horizontal"), c.horizontal);
    EXPECT_EQ(axis("Vertical"), c.vertical);
    poll();
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_EQ(axis("Vertical"), 0.0f);
    // A further quiet frame shows that the tap was used up and does not come back after its rest.
    poll();
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_EQ(axis("Vertical"), 0.0f);
}

// Three taps between two polls are three presses, each with a frame at rest
// before the next, so the character jumps three times and the highlight
// takes three steps.
TEST_P(SdlInputTaps, PressesFasterThanFramesEachGetAFrameAndARest) {
    const TapCase& c = GetParam();
    for (int i = 0; i < 3; ++i) {
        c.press(true);
        c.press(false);
    }
    std::vector<float> seen;
    // Three presses take six frames, one held and one at rest for each. The seventh shows that
    // nothing is left waiting.
    for (int i = 0; i < 7; ++i) {
        poll();
        // One of the two axes is zero in every row, so the sum is the value of the one that moves.
        // For KeyLeft the frames read -1, 0, -1, 0, -1, 0, 0.
        seen.push_back(axis("Horizontal") + axis("Vertical"));
    }
    const float v = c.horizontal + c.vertical;
    EXPECT_EQ(seen, (std::vector<float>{v, 0, v, 0, v, 0, 0}));
}

// Let go and pressed again between two polls, a held direction rests for a
// frame, so the second press is a press of its own.
TEST_P(SdlInputTaps, ReleasedAndPressedAgainWithinAFrameIsASecondPress) {
    const TapCase& c = GetParam();
    c.press(true);
    poll();
    // The second poll turns the press into a settled hold, so the release and press that follow
    // start from a direction that has been down for more than one frame.
    poll();
    c.press(false);
    c.press(true);
    // The control is down again by now, yet this frame has to read zero. Without that rest the two
    // presses would look like one long hold.
    poll();
    EXPECT_EQ(axis("Horizontal") + axis("Vertical"), 0.0f);
    // No event was pushed since the last poll: the second press was kept waiting while the rest
    // was shown, and appears now.
    poll();
    EXPECT_EQ(axis("Horizontal") + axis("Vertical"), c.horizontal + c.vertical);
    c.press(false);
    poll();
    EXPECT_EQ(axis("Horizontal") + axis("Vertical"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Controls, SdlInputTaps, ::testing::ValuesIn(kTaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlInputTest, AMashBeyondAnyPlayersPaceIsCutShort) {
    // Queues three times as many presses as may wait, all before the first poll.
    for (int i = 0; i < 3 * SdlInput::kMostWaitingPresses; ++i) {
        SdlInput::pushKey("Down", true);
        SdlInput::pushKey("Down", false);
    }
    int presses = 0;
    // Showing a press takes two polls, one held and one at rest, so this is enough for everything
    // pushed even if nothing were dropped. The count below is therefore held down by the limit and
    // not by the loop ending early.
    for (int i = 0; i < 6 * SdlInput::kMostWaitingPresses; ++i) {
        poll();
        // The comparison adds 1 or 0. Counting frames counts presses, because a queued tap is held
        // for a single frame.
        presses += axis("Vertical") != 0.0f;
    }
    EXPECT_EQ(presses, SdlInput::kMostWaitingPresses);
}

// Another finger's tap between two polls presses in one frame and lifts,
// with its click, in the next.
TEST_F(SdlInputTest, AShortTapOfAnotherFingerIsHeldForOneFrame) {
    // The first finger down becomes the pointer and is not listed among the touches. It has to be
    // down already for finger 2 to show up there.
    SdlInput::pushFinger(1, {0.1f, 0.8f}, true);
    poll();
    SdlInput::pushFinger(2, {0.9f, 0.8f}, true);
    SdlInput::pushFinger(2, {0.9f, 0.8f}, false);
    poll();
    // A fatal check, since the lines after it index the first touch and would read past the end of
    // an empty list.
    ASSERT_EQ(frame.touches.size(), 1u);
    EXPECT_TRUE(frame.touches[0].state.down);
    EXPECT_TRUE(frame.touches[0].state.held);
    EXPECT_FALSE(frame.touches[0].state.up);
    poll();
    // The touch is still listed in the frame in which it lifts, so that its up can be seen, and is
    // gone in the frame after.
    ASSERT_EQ(frame.touches.size(), 1u);
    EXPECT_TRUE(frame.touches[0].state.up);
    EXPECT_FALSE(frame.touches[0].state.held);
    poll();
    EXPECT_TRUE(frame.touches.empty());
}

TEST_F(SdlInputTest, TwoKeysOnOneButtonGoDownOnceAndUpWithTheLast) {
    SdlInput::pushKey("Return", true);
    poll();
    // Space goes down before Return comes up, so at least one key of Submit is down throughout.
    // The button must not report an edge when the hold passes from one key to the other.
    SdlInput::pushKey("Space", true);
    SdlInput::pushKey("Return", false);
    poll();
    EXPECT_FALSE(button("Submit").down);
    EXPECT_FALSE(button("Submit").up);
    EXPECT_TRUE(button("Submit").held);
    SdlInput::pushKey("Space", false);
    poll();
    EXPECT_TRUE(button("Submit").up);
}

// Left and D together give -1 + 1 = 0. Once D is let go and A joins Left, two keys point left, and
// the axis still reads -1 rather than -2.
TEST_F(SdlInputTest, OppositeDirectionsCancelAndSameDirectionsDoNotAddUp) {
    SdlInput::pushKey("Left", true);
    SdlInput::pushKey("D", true);
    poll();
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    SdlInput::pushKey("D", false);
    SdlInput::pushKey("A", true);
    poll();
    EXPECT_EQ(axis("Horizontal"), -1.0f);
}

TEST_F(SdlInputTest, FullscreenKeysGoToTheWindowNotToSubmit) {
    SdlInput::pushKey("F11", true);
    SdlInput::pushKey("F11", false);
    SdlInput::pushKey("Return", true, /*alt=*/true);
    SdlInput::pushKey("Return", false, /*alt=*/true);
    poll();
    // F11 and Alt+Return count once each. The two releases add nothing, or this would be 4. Taking
    // the count also resets it, so the second call returns 0.
    EXPECT_EQ(input.takeFullscreenToggles(), 2);
    EXPECT_EQ(input.takeFullscreenToggles(), 0);
    EXPECT_FALSE(button("Submit").down);
}

// One controller input and what it should give. The rows name their fields, and designated
// initialisers must follow the order of declaration, so moving a member here means moving it in
// every row.
struct PadCase {
    const char* name;
    // Selects which push helper the test uses. Rows for buttons leave it out and get false.
    bool isAxis = false;
    const char* control;
    float value;  // axis value; buttons are pressed
    float horizontal;
    float vertical;
    const char* button;
};

void PrintTo(const PadCase& c, std::ostream* os) {
    *os << c.name;
}

class SdlInputController : public SdlInputTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(SdlInputController, MapsToTheVirtualInputs) {
    const PadCase& c = GetParam();
    // Hides the constant of the same name used by the tap table; this test uses its own controller
    // number throughout.
    constexpr int kPad = 7;
    if (c.isAxis) {
        ASSERT_TRUE(SdlInput::pushControllerAxis(kPad, c.control, c.value));
    } else {
        ASSERT_TRUE(SdlInput::pushControllerButton(kPad, c.control, true));
    }
    poll();
    EXPECT_EQ(axis("Horizontal"), c.horizontal);
    EXPECT_EQ(axis("Vertical"), c.vertical);
    if (c.button != nullptr) {
        EXPECT_TRUE(button(c.button).down);
    }
    // The control is let go in its own way: a stick returns to 0, a button is released. Both axes
    // must then read zero, whichever control was used.
    if (c.isAxis) {
        SdlInput::pushControllerAxis(kPad, c.control, 0.0f);
    } else {
        SdlInput::pushControllerButton(kPad, c.control, false);
    }
    poll();
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_EQ(axis("Vertical"), 0.0f);
}

// The stick rows fix how an analogue value becomes a direction: -0.5 already gives a full -1 while
// 0.3 gives 0, so the threshold lies somewhere between those sizes. Pushing lefty to -0.8 gives +1
// on Vertical, since the stick's axis is negative upwards.
INSTANTIATE_TEST_SUITE_P(Pad, SdlInputController,
                         ::testing::Values(PadCase{.name = "dpleft",
                                                   .control = "dpleft",
                                                   .value = 0,
                                                   .horizontal = -1,
                                                   .vertical = 0,
                                                   .button = nullptr},
                                           PadCase{.name = "dpright",
                                                   .control = "dpright",
                                                   .value = 0,
                                                   .horizontal = 1,
                                                   .vertical = 0,
                                                   .button = nullptr},
                                           PadCase{.name = "dpup",
                                                   .control = "dpup",
                                                   .value = 0,
                                                   .horizontal = 0,
                                                   .vertical = 1,
                                                   .button = nullptr},
                                           PadCase{.name = "dpdown",
                                                   .control = "dpdown",
                                                   .value = 0,
                                                   .horizontal = 0,
                                                   .vertical = -1,
                                                   .button = nullptr},
                                           PadCase{.name = "a",
                                                   .control = "a",
                                                   .value = 0,
                                                   .horizontal = 0,
                                                   .vertical = 0,
                                                   .button = "Submit"},
                                           PadCase{.name = "b",
                                                   .control = "b",
                                                   .value = 0,
                                                   .horizontal = 0,
                                                   .vertical = 0,
                                                   .button = "Cancel"},
                                           PadCase{.name = "stick_right",
                                                   .isAxis = true,
                                                   .control = "leftx",
                                                   .value = 0.9f,
                                                   .horizontal = 1,
                                                   .vertical = 0,
                                                   .button = nullptr},
                                           PadCase{.name = "stick_left",
                                                   .isAxis = true,
                                                   .control = "leftx",
                                                   .value = -0.5f,
                                                   .horizontal = -1,
                                                   .vertical = 0,
                                                   .button = nullptr},
                                           PadCase{.name = "stick_up",
                                                   .isAxis = true,
                                                   .control = "lefty",
                                                   .value = -0.8f,
                                                   .horizontal = 0,
                                                   .vertical = 1,
                                                   .button = nullptr},
                                           PadCase{.name = "stick_down",
                                                   .isAxis = true,
                                                   .control = "lefty",
                                                   .value = 1.0f,
                                                   .horizontal = 0,
                                                   .vertical = -1,
                                                   .button = nullptr},
                                           PadCase{.name = "stick_in_dead_zone",
                                                   .isAxis = true,
                                                   .control = "leftx",
                                                   .value = 0.3f,
                                                   .horizontal = 0,
                                                   .vertical = 0,
                                                   .button = nullptr},
                                           PadCase{.name = "right_stick_ignored",
                                                   .isAxis = true,
                                                   .control = "rightx",
                                                   .value = 1.0f,
                                                   .horizontal = 0,
                                                   .vertical = 0,
                                                   .button = nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlInputTest, UnpluggedControllerLetsGoOfItsInputs) {
    SdlInput::pushControllerButton(3, "a", true);
    SdlInput::pushControllerAxis(3, "leftx", -1.0f);
    poll();
    EXPECT_TRUE(button("Submit").held);
    EXPECT_EQ(axis("Horizontal"), -1.0f);
    // No release is pushed for the button or the stick. The removal alone has to let go of both,
    // and the button reports up just as it would for an ordinary release.
    SdlInput::pushControllerRemoved(3);
    poll();
    EXPECT_FALSE(button("Submit").held);
    EXPECT_TRUE(button("Submit").up);
    EXPECT_EQ(axis("Horizontal"), 0.0f);
}

TEST_F(SdlInputTest, MouseAndTouchMoveThePointerInCanvasPixels) {
    // A window twice the canvas size: window points halve into canvas pixels.
    input.setPointerMapping([](Vec2 p) { return p * 0.5f; });
    // Finger positions arrive as fractions of the window, so its size is needed to turn them into
    // window points before the mapping applies. Mouse positions are in window points already.
    input.setWindowSize([] { return Vec2{2560, 1440}; });
    SdlInput::pushMouseMotion({200, 100});
    poll();
    EXPECT_TRUE(frame.pointer.present);
    EXPECT_EQ(frame.pointer.position, (Vec2{100, 50}));
    EXPECT_FALSE(frame.pointer.held);

    // A click between two polls is held in the first and let go in the next.
    SdlInput::pushMouseButton({400, 400}, true);
    SdlInput::pushMouseButton({400, 400}, false);
    // Unlike a key on Submit, whose down and up may share a frame, a click keeps its up for the
    // next poll, so the pointer is held for a full frame first.
    poll();
    EXPECT_TRUE(frame.pointer.down);
    EXPECT_TRUE(frame.pointer.held);
    EXPECT_FALSE(frame.pointer.up);
    EXPECT_EQ(frame.pointer.position, (Vec2{200, 200}));
    poll();
    EXPECT_TRUE(frame.pointer.up);
    EXPECT_FALSE(frame.pointer.held);

    SdlInput::pushFinger(1, {0.5f, 0.25f}, true);
    SdlInput::pushFinger(2, {0.9f, 0.9f}, true);  // a second finger does not take over
    poll();
    EXPECT_TRUE(frame.pointer.down);
    EXPECT_TRUE(frame.pointer.held);
    // 0.5 of 2560 is 1280 points, halved to 640; 0.25 of 1440 is 360, halved to 180. The
    // comparison allows a small error because the fractions pass through floating-point scaling.
    EXPECT_NEAR(frame.pointer.position.x, 640, 1e-3);
    EXPECT_NEAR(frame.pointer.position.y, 180, 1e-3);
    // Finger 2 is still down at this point. The pointer reports up all the same and does not jump
    // to the finger that remains.
    SdlInput::pushFinger(1, {0.5f, 0.25f}, false);
    poll();
    EXPECT_TRUE(frame.pointer.up);
    EXPECT_FALSE(frame.pointer.held);
}

TEST_F(SdlInputTest, OtherFingersAreTouchesOfTheirOwnUntilTheyLift) {
    input.setPointerMapping([](Vec2 p) { return p * 0.5f; });
    input.setWindowSize([] { return Vec2{2560, 1440}; });
    SdlInput::pushFinger(1, {0.1f, 0.8f}, true);  // the pointer: holds the slide
    SdlInput::pushFinger(2, {0.9f, 0.8f}, true);  // taps the jump
    poll();
    ASSERT_EQ(frame.touches.size(), 1u);
    // The touch carries the number its finger was pushed with, which is how a finger can be
    // followed from one frame to the next.
    EXPECT_EQ(frame.touches[0].id, 2);
    EXPECT_TRUE(frame.touches[0].state.down);
    EXPECT_TRUE(frame.touches[0].state.held);
    // 0.9 of 2560 is 2304 points, halved to 1152. The pointer's finger at 0.1 gives 256, halved to
    // 128, so the two fingers keep separate positions.
    EXPECT_NEAR(frame.touches[0].state.position.x, 1152, 1e-3);
    EXPECT_NEAR(frame.pointer.position.x, 128, 1e-3);
    // A resting finger sends no events, yet its touch has to stay in the list, now without the
    // down edge.
    poll();
    ASSERT_EQ(frame.touches.size(), 1u);
    EXPECT_FALSE(frame.touches[0].state.down);
    SdlInput::pushFinger(2, {0.9f, 0.8f}, false);
    poll();
    ASSERT_EQ(frame.touches.size(), 1u);
    EXPECT_TRUE(frame.touches[0].state.up);
    EXPECT_FALSE(frame.touches[0].state.held);
    EXPECT_TRUE(frame.pointer.held) << "the pointer's finger is still down";
    poll();
    EXPECT_TRUE(frame.touches.empty());
}

TEST_F(SdlInputTest, WindowCloseAndFocusLossReachTheFrame) {
    SdlInput::pushKey("Right", true);
    poll();
    EXPECT_FALSE(frame.quitRequested);
    // The key's release is not pushed, as a window without focus may not be told about it. Losing
    // the focus has to clear the direction by itself.
    SdlInput::pushFocusLost();
    poll();
    EXPECT_TRUE(frame.focusLost);
    // Keys held when the focus went are let go.
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    SdlInput::pushQuit();
    poll();
    EXPECT_TRUE(frame.quitRequested);
    // The request to quit lasts for one frame, so whoever reads the frame has to act on it before
    // the next poll.
    poll();
    EXPECT_FALSE(frame.quitRequested);
}

// A cancelled touch (the system took it over), the window's focus lost or
// the page hidden: the pointer's finger and every other one let go where they
// are, not lifted (nothing under them is clicked), and their late lifts are
// nobody's.
TEST_F(SdlInputTest, CancelledTouchesAndLostFocusLetGoOfEveryFingerWithoutLifting) {
    // Both rounds use the same input source, so the first must end with no finger down and no edge
    // waiting, or the second would start from a pointer that is already taken.
    for (bool byFocus : {false, true}) {
        SCOPED_TRACE(byFocus ? "focus lost" : "touches cancelled");
        input.setWindowSize([] { return Vec2{1280, 720}; });
        SdlInput::pushFinger(1, {0.1f, 0.8f}, true);  // holds the slide
        SdlInput::pushFinger(2, {0.9f, 0.8f}, true);  // holds the jump
        poll();
        ASSERT_TRUE(frame.pointer.held);
        ASSERT_EQ(frame.touches.size(), 1u);
        if (byFocus) {
            SdlInput::pushFocusLost();
        } else {
            // Called directly on the source instead of being pushed as an event; the frame shows
            // the effect at the next poll, just as with lost focus.
            input.releaseTouches();
        }
        poll();
        EXPECT_FALSE(frame.pointer.held);
        EXPECT_FALSE(frame.pointer.up) << "released, not lifted";
        // A finger let go this way is still listed for one frame, with held and up both false.
        // That combination is what tells a cancelled touch from a lifted one, which has up set.
        ASSERT_EQ(frame.touches.size(), 1u);
        EXPECT_FALSE(frame.touches[0].state.held);
        EXPECT_FALSE(frame.touches[0].state.up);
        // The browser's own lifts of the cancelled fingers come after.
        SdlInput::pushFinger(1, {0.1f, 0.8f}, false);
        SdlInput::pushFinger(2, {0.9f, 0.8f}, false);
        poll();
        // These fingers were already let go, so their late lifts must not produce an up, which
        // would count as a click under the pointer.
        EXPECT_FALSE(frame.pointer.up);
        EXPECT_TRUE(frame.touches.empty());
        // A new touch points again.
        SdlInput::pushFinger(3, {0.5f, 0.5f}, true);
        poll();
        // Finger 3 becomes the pointer, which shows that the cancelled finger 1 no longer occupies
        // that place.
        EXPECT_TRUE(frame.pointer.down);
        SdlInput::pushFinger(3, {0.5f, 0.5f}, false);
        // The first poll takes in the lift and the second clears its edge, leaving the source at
        // rest for the next round.
        poll();
        poll();
    }
}

// A refused name returns false from the push helper. This differs from a known key without a
// mapping, such as X above, which is accepted and simply has no effect.
TEST_F(SdlInputTest, UnknownNamesAreRefused) {
    EXPECT_FALSE(SdlInput::pushKey("NoSuchKey", true));
    EXPECT_FALSE(SdlInput::pushControllerButton(0, "nosuch", true));
    EXPECT_FALSE(SdlInput::pushControllerAxis(0, "nosuch", 1));
}

}  // namespace
}  // namespace engine
