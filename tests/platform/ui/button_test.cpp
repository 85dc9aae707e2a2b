// A button hears "OnHover" and "OnClick" like every other component of its
// object, and acts on them only while it can be used.
#include "platform/ui/button.hpp"

#include <gtest/gtest.h>

#include "platform/ui/ui_builder.hpp"
#include "support/platform/ui_scene_test.hpp"

namespace engine::testing {
namespace {

// Drives one button by messages and by direct press() and release() calls, with no pointer
// involved, and reads the outcome from counters. The button's action, its press and release
// listeners and the two sound hooks each bump a counter, while a MessageLog on the same object
// records what was delivered. The hooks and the focused button belong to the Button class, not to
// one button, so a second button made by a test adds to the same sound counts and competes for the
// same focus.
class ButtonTest : public UiSceneTest {
  protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        GameObject& canvas = makeCanvas(scene());
        button_ =
            &makeButton(canvas, "B", {}, {100, 50}, Color::white(), "Go", [this] { ++clicks_; });
        // The log sits on the button's own object, so it hears what the button hears, even where
        // the button ignores it.
        log_ = &button_->gameObject().addComponent<MessageLog>();
        Button::setClickHook([this] { ++clickSounds_; });
        Button::setHoverHook([this] { ++hoverSounds_; });
    }

    Button* button_ = nullptr;
    MessageLog* log_ = nullptr;
    int clicks_ = 0;
    int clickSounds_ = 0;
    int hoverSounds_ = 0;
};

TEST_F(ButtonTest, MessagesReachEveryComponentOfTheObject) {
    GameObject& object = button_->gameObject();
    object.sendMessage("OnHover", true);
    object.sendMessage("OnClick");
    object.sendMessage("OnHover", false);

    // The log writes a bool argument after a colon as 1 or 0 and a message without one by its name
    // alone, in order of delivery.
    EXPECT_EQ(log_->heard, (std::vector<std::string>{"OnHover:1", "OnClick", "OnHover:0"}));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(clickSounds_, 1);
    EXPECT_EQ(hoverSounds_, 1);
    EXPECT_FALSE(button_->hovered());
}

TEST_F(ButtonTest, HoverSoundPlaysOnEnteringOnly) {
    button_->gameObject().sendMessage("OnHover", true);
    button_->gameObject().sendMessage("OnHover", true);
    EXPECT_TRUE(button_->hovered());
    EXPECT_EQ(hoverSounds_, 1);
    // Lit again with nothing lit in between (the mouse left for empty space
    // and the grid lit it again): silent. After another button: a tick.
    button_->gameObject().sendMessage("OnHover", false);
    // Leaving does not forget which button was lit last, so this second entry adds no sound.
    button_->gameObject().sendMessage("OnHover", true);
    EXPECT_EQ(hoverSounds_, 1);
    Button& other =
        makeButton(*scene().find("Canvas"), "Other", {0, 100}, {100, 50}, Color::white(), "", {});
    other.gameObject().sendMessage("OnHover", true);
    button_->gameObject().sendMessage("OnHover", true);
    // One tick for B, one for Other and one for B again, since Other was lit in between: 1 + 1 + 1
    // = 3.
    EXPECT_EQ(hoverSounds_, 3);
}

// One way to put a button out of use. The name becomes the test's suffix, and makeUnusable is a
// plain function pointer, so its lambdas can capture nothing.
struct UnusableCase {
    const char* name;
    void (*makeUnusable)(Button&);
};

const UnusableCase kUnusable[] = {
    {"NotInteractable", [](Button& b) { b.interactable = false; }},
    {"ComponentDisabled", [](Button& b) { b.setEnabled(false); }},
    {"ObjectInactive", [](Button& b) { b.gameObject().setActive(false); }},
};

class UnusableButton : public ButtonTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableButton, ClickAndPressDoNothing) {
    GetParam().makeUnusable(*button_);
    button_->gameObject().sendMessage("OnClick");
    // Called directly, past sendMessage, so the button itself has to refuse, whatever the object
    // does with messages while it is inactive.
    button_->onMessage("OnClick", {});
    button_->press();
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(clickSounds_, 0);
    EXPECT_FALSE(button_->pressed());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableButton, ::testing::ValuesIn(kUnusable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, TintShowsTheButtonsState) {
    button_->normalColor = Color::hex(0x101010);
    button_->hoverColor = Color::hex(0x202020);
    button_->pressedColor = Color::hex(0x303030);
    EXPECT_EQ(button_->tint(), button_->normalColor);
    button_->gameObject().sendMessage("OnHover", true);
    EXPECT_EQ(button_->tint(), button_->hoverColor);
    button_->press();
    // The hover is still on here, so the pressed colour takes precedence over it.
    EXPECT_EQ(button_->tint(), button_->pressedColor);
    button_->release();
    button_->interactable = false;
    const Color greyed = button_->tint();
    // The hover was never withdrawn, yet the red is below even the normal 0x10, so being unusable
    // overrides the hover colour of 0x20.
    EXPECT_LT(greyed.r, button_->normalColor.r);
    EXPECT_LT(greyed.a, 1.0f);
}

TEST_F(ButtonTest, HeldButtonPressesOnceAndReleasesOnlyAfterAPress) {
    int presses = 0;
    int releases = 0;
    button_->addOnPress([&] { ++presses; });
    button_->addOnRelease([&] { ++releases; });
    // A release with no press before it must stay silent, or listeners would hear an end without a
    // start.
    button_->release();
    EXPECT_EQ(releases, 0);
    button_->press();
    button_->press();
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(button_->pressed());
    button_->release();
    button_->release();
    EXPECT_EQ(releases, 1);
    // A press and release pair is not a click by itself; the action waits for "OnClick".
    EXPECT_EQ(clicks_, 0);
}

// The slide ends when the slide button is hidden under the player's finger.
TEST_F(ButtonTest, HidingAHeldButtonReleasesIt) {
    int releases = 0;
    button_->addOnRelease([&] { ++releases; });
    button_->press();
    // Held and hovered at once, so hiding has two states to clear.
    button_->gameObject().sendMessage("OnHover", true);
    button_->gameObject().setActive(false);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(button_->pressed());
    EXPECT_FALSE(button_->hovered());
}

// A mouse and a remote share one highlight: whoever lights a button takes the
// highlight from the one lit before, and a hidden button gives it up.
TEST_F(ButtonTest, OneButtonAtATimeHoldsTheFocus) {
    Button& other =
        makeButton(*scene().find("Canvas"), "Other", {0, 100}, {100, 50}, Color::white(), "", {});
    EXPECT_EQ(Button::focused(), nullptr);
    button_->gameObject().sendMessage("OnHover", true);
    EXPECT_EQ(Button::focused(), button_);
    other.gameObject().sendMessage("OnHover", true);
    EXPECT_EQ(Button::focused(), &other);
    EXPECT_FALSE(button_->hovered());
    // Only the button that holds the focus can give it up, so a late leave message to B must not
    // darken Other.
    button_->gameObject().sendMessage("OnHover", false);  // news for a button without it
    EXPECT_EQ(Button::focused(), &other);
    other.gameObject().setActive(false);
    EXPECT_EQ(Button::focused(), nullptr);
    button_->gameObject().sendMessage("OnHover", true);
    button_->gameObject().sendMessage("OnHover", false);
    EXPECT_EQ(Button::focused(), nullptr);
}

TEST_F(ButtonTest, ActionMayDestroyItsOwnButton) {
    // Added beside the action given to makeButton, which still runs and counts the click. The
    // checks below use that counter and a lookup by name, because button_ no longer has an object
    // to point into.
    button_->addOnClick([this] { scene().destroy(button_->gameObject()); });
    button_->gameObject().sendMessage("OnClick");
    frames();
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(scene().find("B"), nullptr);
}

}  // namespace
}  // namespace engine::testing
