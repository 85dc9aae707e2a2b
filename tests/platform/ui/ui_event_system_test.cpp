// The pointer turned into button notifications: hover as it enters and
// leaves, a click when pressed and released on the same button, press and
// release for held buttons, nothing while a full-screen ad covers the screen.
#include "platform/ui/ui_event_system.hpp"

#include <gtest/gtest.h>

#include "platform/ui/panel.hpp"
#include "platform/ui/ui_builder.hpp"
#include "support/platform/ui_scene_test.hpp"

namespace engine::testing {
namespace {

constexpr Vec2 kOnA{440, 360};
constexpr Vec2 kOnB{840, 360};
constexpr Vec2 kOnNothing{640, 100};

class UiEventSystemTest : public UiSceneTest {
  protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        canvas_ = &makeCanvas(scene());
        a_ = &makeButton(*canvas_, "A", {-200, 0}, {100, 50}, Color::white(), "A",
                         [this] { ++clicksA_; });
        b_ = &makeButton(*canvas_, "B", {200, 0}, {100, 50}, Color::white(), "B",
                         [this] { ++clicksB_; });
        logA_ = &a_->gameObject().addComponent<MessageLog>();
        logB_ = &b_->gameObject().addComponent<MessageLog>();
        a_->addOnPress([this] { ++pressesA_; });
        a_->addOnRelease([this] { ++releasesA_; });
        settled(*a_);
        settled(*b_);
    }
    // The pointer's rules, on buttons that take presses at once: the moment a
    // button waits before it takes them has tests of its own.
    static Button& settled(Button& b) {
        b.settleSeconds = 0.0f;
        return b;
    }
    // Down on `from`, (held) over `over`, up at `over`.
    void clickGesture(Vec2 from, Vec2 over) {
        pointerFrame(from, true);
        pointerFrame(over, true);
        pointerFrame(over, false);
    }

    GameObject* canvas_ = nullptr;
    Button* a_ = nullptr;
    Button* b_ = nullptr;
    MessageLog* logA_ = nullptr;
    MessageLog* logB_ = nullptr;
    int clicksA_ = 0;
    int clicksB_ = 0;
    int pressesA_ = 0;
    int releasesA_ = 0;
};

TEST_F(UiEventSystemTest, HoverIsAnnouncedOnEnteringAndLeaving) {
    pointerFrame(kOnNothing, false);
    pointerFrame(kOnA, false);
    pointerFrame(kOnA, false);
    pointerFrame(kOnB, false);
    pointerFrame(kOnNothing, false);

    EXPECT_EQ(logA_->heard, (std::vector<std::string>{"OnHover:1", "OnHover:0"}));
    EXPECT_EQ(logB_->heard, (std::vector<std::string>{"OnHover:1", "OnHover:0"}));
    EXPECT_FALSE(a_->hovered());
    EXPECT_FALSE(b_->hovered());
}

// The mouse that clicked the last screen's button rests over one of the new
// screen's: it lights nothing there until it moves (or presses), so the keys
// keep their highlight. A pointer that comes in later has moved to get there.
TEST_F(UiEventSystemTest, APointerRestingWhereTheInterfaceFoundItLightsNothingUntilItMoves) {
    pointerFrame(kOnA, false);
    pointerFrame(kOnA, false);
    EXPECT_FALSE(a_->hovered());
    pointerFrame(kOnA + Vec2{4.0f, 0.0f}, false);
    EXPECT_TRUE(a_->hovered());
}

TEST_F(UiEventSystemTest, APointerRestingWhereTheInterfaceFoundItStillClicks) {
    pointerFrame(kOnA, false);
    pointerFrame(kOnA, true);
    pointerFrame(kOnA, false);
    EXPECT_EQ(clicksA_, 1);
}

TEST_F(UiEventSystemTest, APointerThatComesInLaterLightsAtOnce) {
    frames();
    pointerFrame(kOnB, false);
    EXPECT_TRUE(b_->hovered());
}

// Keys took the highlight from the button the mouse lit: the mouse resting
// there does not take it back, however long it rests; only a move does.
TEST_F(UiEventSystemTest, APointerAtRestNeverTakesTheHighlightBackFromTheKeys) {
    pointerFrame(kOnNothing, false);
    pointerFrame(kOnA, false);
    ASSERT_TRUE(a_->hovered());
    b_->gameObject().sendMessage("OnHover", true);  // a grid's highlight, moved by a key
    for (int i = 0; i < 30; ++i) {
        pointerFrame(kOnA, false);
    }
    EXPECT_TRUE(b_->hovered());
    EXPECT_FALSE(a_->hovered());
    pointerFrame(kOnA + Vec2{3.0f, 0.0f}, false);
    EXPECT_TRUE(a_->hovered());
    EXPECT_FALSE(b_->hovered());
}

// A panel opened by a key comes up under a pointer at rest: the button
// under it stays dark until the pointer moves (it used to light at once and
// take the highlight, so Enter pressed what the mouse happened to rest on).
TEST_F(UiEventSystemTest, AButtonThatComesUpUnderAPointerAtRestIsNotLit) {
    a_->gameObject().setActive(false);
    pointerFrame(kOnNothing, false);
    pointerFrame(kOnA, false);
    a_->gameObject().setActive(true);
    for (int i = 0; i < 10; ++i) {
        pointerFrame(kOnA, false);
    }
    EXPECT_FALSE(a_->hovered());
    EXPECT_TRUE(logA_->heard.empty());
    pointerFrame(kOnA + Vec2{0.0f, 2.0f}, false);
    EXPECT_TRUE(a_->hovered());
}

// Keys, a remote and a controller lead the focus to its ring; a mouse that
// moves or presses leads it to the hover colour alone.
TEST_F(UiEventSystemTest, TheFocusLooksAsTheLastControlUsedWouldHaveIt) {
    pointerFrame(kOnNothing, false);
    EXPECT_EQ(Button::focusLook(), Button::FocusLook::Ring);
    pointerFrame(kOnA, false);
    EXPECT_EQ(Button::focusLook(), Button::FocusLook::Tint);
    input.setAxis("Vertical", -1.0f);
    frames();
    input.setAxis("Vertical", 0.0f);
    EXPECT_EQ(Button::focusLook(), Button::FocusLook::Ring);
    pointerFrame(kOnA, true);
    EXPECT_EQ(Button::focusLook(), Button::FocusLook::Tint);
    pointerFrame(kOnA, false);
    input.tap("Submit");
    frames();
    EXPECT_EQ(Button::focusLook(), Button::FocusLook::Ring);
    input.setLastDevice(InputDevice::Touch);
    pointerFrame(kOnB, true);
    EXPECT_EQ(Button::focusLook(), Button::FocusLook::None);
    pointerFrame(kOnB, false);
    EXPECT_EQ(Button::focusLook(), Button::FocusLook::None);
}

TEST_F(UiEventSystemTest, ClickOnReleaseOverThePressedButton) {
    clickGesture(kOnA, kOnA);
    EXPECT_EQ(clicksA_, 1);
    EXPECT_EQ(clicksB_, 0);
    EXPECT_EQ(pressesA_, 1);
    EXPECT_EQ(releasesA_, 1);
    EXPECT_EQ(logA_->heard, (std::vector<std::string>{"OnHover:1", "OnClick"}));
}

struct ElsewhereCase {
    const char* name;
    Vec2 releasedAt;
};

const ElsewhereCase kElsewhere[] = {{"OverAnotherButton", kOnB}, {"OverNothing", kOnNothing}};

class ReleasedElsewhere : public UiEventSystemTest,
                          public ::testing::WithParamInterface<ElsewhereCase> {};

// Sliding off a held button lets it go at once (the slide ends) and clicks nothing.
TEST_P(ReleasedElsewhere, NoClickAndTheHeldButtonLetsGoWhenThePointerLeaves) {
    pointerFrame(kOnA, true);
    EXPECT_TRUE(a_->pressed());
    pointerFrame(GetParam().releasedAt, true);
    EXPECT_FALSE(a_->pressed());
    EXPECT_EQ(releasesA_, 1);
    pointerFrame(GetParam().releasedAt, false);
    EXPECT_EQ(clicksA_, 0);
    EXPECT_EQ(clicksB_, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReleasedElsewhere, ::testing::ValuesIn(kElsewhere),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiEventSystemTest, PressedOutsideAndReleasedOverAButtonClicksNothing) {
    clickGesture(kOnNothing, kOnA);
    EXPECT_EQ(clicksA_, 0);
    EXPECT_EQ(pressesA_, 0);
}

TEST_F(UiEventSystemTest, TopMostButtonWinsAndAVisiblePanelAboveCoversWhatIsUnder) {
    // C lies over A and is drawn after it.
    int clicksC = 0;
    settled(makeButton(*canvas_, "C", {-200, 0}, {60, 30}, Color::white(), "", [&] { ++clicksC; }));
    clickGesture(kOnA, kOnA);
    EXPECT_EQ(clicksC, 1);
    EXPECT_EQ(clicksA_, 0);

    // A clear panel is a plain group and lets the pointer through; a visible one does not.
    GameObject& cover = makePanel(*canvas_, "Cover", {}, {1280, 720}, Color::clear());
    clickGesture(kOnB, kOnB);
    EXPECT_EQ(clicksB_, 1);
    cover.getComponent<Panel>()->color = Color::black().withAlpha(0.5f);
    clickGesture(kOnB, kOnB);
    EXPECT_EQ(clicksB_, 1);
    // Buttons inside the covering panel are above it.
    int clicksInside = 0;
    settled(makeButton(cover, "Inside", {200, 0}, {100, 50}, Color::white(), "",
                       [&] { ++clicksInside; }));
    clickGesture(kOnB, kOnB);
    EXPECT_EQ(clicksInside, 1);
}

TEST_F(UiEventSystemTest, HigherCanvasIsOnTopWhateverTheCreationOrder) {
    GameObject& below = makeCanvas(scene(), "Below", -5, false);
    int clicksBelow = 0;
    settled(makeButton(below, "Under", {200, 0}, {100, 50}, Color::white(), "",
                       [&] { ++clicksBelow; }));
    clickGesture(kOnB, kOnB);
    EXPECT_EQ(clicksB_, 1);
    EXPECT_EQ(clicksBelow, 0);
}

TEST_F(UiEventSystemTest, InactiveAndNonInteractableButtonsAreNotReached) {
    a_->gameObject().setActive(false);
    b_->interactable = false;
    clickGesture(kOnA, kOnA);
    clickGesture(kOnB, kOnB);
    EXPECT_EQ(clicksA_, 0);
    EXPECT_EQ(clicksB_, 0);
    EXPECT_TRUE(logB_->heard.empty());
}

TEST_F(UiEventSystemTest, NothingReachesTheInterfaceWhileBlocked) {
    pointerFrame(kOnA, true);
    UiEventSystem::setBlocked(true);
    pointerFrame(kOnA, true);
    // Whatever was hovered or held lets go when the cover comes.
    EXPECT_FALSE(a_->hovered());
    EXPECT_FALSE(a_->pressed());
    pointerFrame(kOnA, false);
    clickGesture(kOnB, kOnB);
    EXPECT_EQ(clicksA_, 0);
    EXPECT_EQ(clicksB_, 0);
    EXPECT_TRUE(logB_->heard.empty());

    UiEventSystem::setBlocked(false);
    EXPECT_TRUE(UiEventSystem::blocked()) << "still blocked in the frame the cover went away";
    frames();
    EXPECT_FALSE(UiEventSystem::blocked());
    clickGesture(kOnB, kOnB);
    EXPECT_EQ(clicksB_, 1);
}

// A touch screen: the pointer's finger holds one button (the slide) while
// another finger taps a second one (the jump).
TEST_F(UiEventSystemTest, AnotherFingerPressesAndClicksWhileThePointerHoldsAButton) {
    int pressesB = 0;
    int releasesB = 0;
    b_->addOnPress([&pressesB] { ++pressesB; });
    b_->addOnRelease([&releasesB] { ++releasesB; });
    pointerFrame(kOnA, true);
    input.setTouch(7, kOnB, true);
    pointerFrame(kOnA, true);
    EXPECT_TRUE(a_->pressed());
    EXPECT_TRUE(b_->pressed());
    EXPECT_EQ(pressesB, 1);
    input.setTouch(7, kOnB, false);
    pointerFrame(kOnA, true);
    EXPECT_EQ(releasesB, 1);
    EXPECT_EQ(clicksB_, 1);
    EXPECT_TRUE(a_->pressed()) << "the pointer's button is still held";
    EXPECT_EQ(releasesA_, 0);
    EXPECT_FALSE(b_->hovered()) << "other fingers do not hover";
    pointerFrame(kOnA, false);
    EXPECT_EQ(clicksA_, 1);
}

TEST_F(UiEventSystemTest, AFingerThatSlidesOffOrIsCoveredLetsGoWithoutAClick) {
    input.setTouch(3, kOnA, true);
    frames();
    EXPECT_EQ(pressesA_, 1);
    input.setTouch(3, kOnNothing, true);
    frames();
    EXPECT_EQ(releasesA_, 1);
    input.setTouch(3, kOnA, false);
    frames();
    EXPECT_EQ(clicksA_, 0) << "lifted over the button after sliding off it";

    input.setTouch(4, kOnA, true);
    frames();
    EXPECT_EQ(pressesA_, 2);
    UiEventSystem::setBlocked(true);
    frames();
    EXPECT_EQ(releasesA_, 2);
    EXPECT_FALSE(a_->pressed());
}

// A button comes up where the player just tapped (a double tap, or the
// tap that opened its screen): it takes no press for its first moment, and
// a press that began before it came up never clicks it.
class UiSettleTest : public UiEventSystemTest {
  protected:
    void SetUp() override {
        UiEventSystemTest::SetUp();
        d_ = &makeButton(*canvas_, "D", {-200, 0}, {100, 50}, Color::white(), "D",
                         [this] { ++clicksD_; });
        d_->gameObject().setActive(false);
        a_->gameObject().setActive(false);
        pointerFrame(kOnNothing, false);
    }
    // Frames of 1/60 s that make `seconds` of real time.
    static int framesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

    Button* d_ = nullptr;
    int clicksD_ = 0;
};

TEST_F(UiSettleTest, AButtonTakesNoPressForItsFirstMoment) {
    d_->gameObject().setActive(true);
    frames(framesFor(Button::kSettleSeconds) - 2);
    EXPECT_FALSE(d_->takesPresses());
    clickGesture(kOnA, kOnA);  // down just before the moment is over, up after it
    EXPECT_EQ(clicksD_, 0);
    EXPECT_FALSE(d_->pressed());
    EXPECT_TRUE(d_->takesPresses());
    clickGesture(kOnA, kOnA);
    EXPECT_EQ(clicksD_, 1);
}

TEST_F(UiSettleTest, APressThatBeganBeforeTheButtonCameUpNeverClicksIt) {
    pointerFrame(kOnA, true);
    d_->gameObject().setActive(true);
    for (int i = 0; i < framesFor(1.5f); ++i) {
        pointerFrame(kOnA, true);
    }
    pointerFrame(kOnA, false);
    EXPECT_EQ(clicksD_, 0);
}

TEST_F(UiSettleTest, ShownAgainItWaitsAgain) {
    d_->gameObject().setActive(true);
    frames(framesFor(1.0f));
    d_->gameObject().setActive(false);
    frames(framesFor(1.0f));
    d_->gameObject().setActive(true);
    frames(2);
    clickGesture(kOnA, kOnA);
    EXPECT_EQ(clicksD_, 0);
}

TEST_F(UiSettleTest, TheRunsOwnControlsTakePressesAtOnce) {
    d_->settleSeconds = 0.0f;
    d_->gameObject().setActive(true);
    clickGesture(kOnA, kOnA);
    EXPECT_EQ(clicksD_, 1);
}

TEST_F(UiEventSystemTest, SecondEventSystemInTheSceneDoesNotClickTwice) {
    makeCanvas(scene(), "Second", 1);
    clickGesture(kOnA, kOnA);
    EXPECT_EQ(clicksA_, 1);
}

}  // namespace
}  // namespace engine::testing
