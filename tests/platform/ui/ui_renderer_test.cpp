// What drawUi puts on the canvas: which elements, in which order, faded by
// which panels, and how art and values map into an element's rectangle.
#include "platform/ui/ui_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/ui/label.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_builder.hpp"
#include "platform/ui/ui_canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_sprite.hpp"
#include "support/platform/ui_scene_test.hpp"

namespace engine::testing {
namespace {

// Builds small interface trees in a test scene, runs drawUi on them and compares what a
// RecordingPainter kept: text calls and coloured vertices. The fixture opens the scene and puts
// one canvas in it; a test adds elements, draws, then looks up texts by their string and vertices
// by their colour, so the parts to be told apart get different colours. Records pile up from draw
// to draw, so a test that draws again clears them first. The expected positions rest on a canvas
// centre of (640, 360), with element offsets counted upwards and painter coordinates downwards.
constexpr Color kRed = Color::hex(0xff0000);
constexpr Color kGreen = Color::hex(0x00ff00);

// canvas_ points at an object that lives in the scene, so a test that destroys this canvas has to
// set the pointer again before using it.
class DrawUiTest : public UiSceneTest {
  protected:
    void SetUp() override {
        // The base SetUp opens the scene, so it has to run before makeCanvas can put anything
        // there.
        UiSceneTest::SetUp();
        canvas_ = &makeCanvas(scene());
    }
    // Draws the scene afresh and returns its texts in draw order. Shadows are left out by their
    // colour, pure black, so a label meant to show up here needs another colour.
    std::vector<std::string> drawnTexts() {
        // Without this, a second call in the same test would return the first call's texts as
        // well.
        painter.clearRecords();
        drawUi(painter, scene());
        std::vector<std::string> out;
        for (const TextCall& t : painter.mainTexts()) {
            out.push_back(t.text);
        }
        return out;
    }

    RecordingPainter painter;
    GameObject* canvas_ = nullptr;
};

TEST_F(DrawUiTest, SkipsInactiveSubtreesAndDisabledCanvases) {
    GameObject& shown = makePanel(*canvas_, "Shown", {}, {200, 200}, Color::clear());
    makeLabel(shown, "A", {}, {100, 30}, "a");
    GameObject& hidden = makePanel(*canvas_, "Hidden", {}, {200, 200}, Color::clear());
    // Deep stays active itself and just its parent is switched off below, so "b" goes missing only
    // if an inactive ancestor cuts off the whole subtree.
    GameObject& deep = makePanel(hidden, "Deep", {}, {100, 100}, Color::clear());
    makeLabel(deep, "B", {}, {100, 30}, "b");
    hidden.setActive(false);
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"a"}));

    // Here the canvas object stays active and its component alone is disabled.
    canvas_->getComponent<UiCanvas>()->setEnabled(false);
    EXPECT_TRUE(drawnTexts().empty());
}

TEST_F(DrawUiTest, DrawsParentsBeforeChildrenInChildOrderAndCanvasesBySortingOrder) {
    // Top is made before Bottom and after the fixture's canvas, yet the expected order is Bottom,
    // fixture, Top: the sorting order decides, not the order of creation. Inside a canvas the walk
    // goes down before it goes on, so "1a", a child of First, comes before "2".
    GameObject& top = makeCanvas(scene(), "Top", 5);
    makeLabel(top, "OnTop", {}, {100, 30}, "top");
    GameObject& first = makeLabel(*canvas_, "First", {}, {100, 30}, "1").gameObject();
    makeLabel(first, "Inner", {}, {100, 30}, "1a");
    makeLabel(*canvas_, "Second", {}, {100, 30}, "2");
    GameObject& bottom = makeCanvas(scene(), "Bottom", -1);
    makeLabel(bottom, "Under", {}, {100, 30}, "under");
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"under", "1", "1a", "2", "top"}));
}

TEST_F(DrawUiTest, PanelAlphaMultipliesThePanelAndEverythingBelowIt) {
    GameObject& outer = makePanel(*canvas_, "Outer", {}, {400, 400}, kRed);
    outer.getComponent<Panel>()->alpha = 0.5f;
    GameObject& inner = makePanel(outer, "Inner", {}, {200, 200}, Color::clear());
    inner.getComponent<Panel>()->alpha = 0.5f;
    // The sprite's own 0.8 times the outer panel's 0.5 gives the 0.4 looked for below. The label
    // sits under both panels, so 1 x 0.5 x 0.5 leaves it 0.25.
    makeSprite(outer, "Sprite", {}, {50, 50}, UiLook(kGreen.withAlpha(0.8f), 0.0f));
    makeLabel(inner, "Text", {}, {100, 30}, "faded", 28, Color::white());
    drawUi(painter, scene());

    // verticesIn compares alpha too, so this matches only if the panel's alpha reached its own
    // background.
    EXPECT_GT(painter.verticesIn(kRed.withAlpha(0.5f)), 0u);
    EXPECT_GT(painter.verticesIn(kGreen.withAlpha(0.4f)), 0u);
    ASSERT_NE(painter.findText("faded"), nullptr);
    EXPECT_NEAR(painter.findText("faded")->color.a, 0.25f, 1e-5f);
}

TEST_F(DrawUiTest, TransparentPanelHidesItsSubtreeAndDisabledPanelOnlyItsBackground) {
    GameObject& gone = makePanel(*canvas_, "Gone", {}, {400, 400}, kRed);
    gone.getComponent<Panel>()->alpha = 0.0f;
    makeLabel(gone, "Text", {}, {100, 30}, "invisible");
    GameObject& bare = makePanel(*canvas_, "Bare", {}, {400, 400}, kGreen);
    // Disabling the component leaves the object active, so its children are still drawn, at full
    // strength; zero alpha on the other panel takes the children with it.
    bare.getComponent<Panel>()->setEnabled(false);
    makeLabel(bare, "Text", {}, {100, 30}, "still here");
    drawUi(painter, scene());

    EXPECT_EQ(painter.verticesIn(kRed), 0u);
    EXPECT_EQ(painter.verticesIn(kGreen), 0u);
    EXPECT_EQ(painter.findText("invisible"), nullptr);
    EXPECT_NE(painter.findText("still here"), nullptr);
}

// An alignment and the x where its text is anchored: the left edge, the middle or the right edge
// of a 200 wide rectangle centred on 640.
struct AlignCase {
    TextAlign align;
    float anchorX;
};

TEST_F(DrawUiTest, LabelTextIsCentredVerticallyAndAlignedInItsRectWithAShadowUnderIt) {
    const AlignCase cases[] = {
        {TextAlign::Left, 540.0f}, {TextAlign::Center, 640.0f}, {TextAlign::Right, 740.0f}};
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        // Each case starts from a new canvas, with a frame run after the old one is destroyed, so
        // that the count of two texts below covers one label alone.
        scene().destroy(*canvas_);
        frames();
        canvas_ = &makeCanvas(scene());
        makeLabel(*canvas_, "L", {0, 100}, {200, 50}, "text", 30, kGreen, c.align);
        painter.clearRecords();
        drawUi(painter, scene());
        // One label gives two calls, the shadow first so that the text lies over it.
        ASSERT_EQ(painter.texts.size(), 2u);
        const TextCall& shadow = painter.texts[0];
        const TextCall& text = painter.texts[1];
        EXPECT_NEAR(text.anchor.x, c.anchorX, 1e-3f);
        // The label sits 100 above the centre: 360 - 100 = 260, the middle of its rectangle.
        EXPECT_NEAR(text.anchor.y, 260.0f, 1e-3f);
        EXPECT_EQ(text.align, c.align);
        EXPECT_NEAR(text.size, 30.0f, 1e-3f);
        EXPECT_TRUE(RecordingPainter::sameColor(text.color, kGreen));
        // Painter y grows downwards, so the larger y puts the shadow below the text.
        EXPECT_GT(shadow.anchor.y, text.anchor.y);
        EXPECT_LT(shadow.color.a, 1.0f);
        // A zero sum means all three channels are zero, the mark by which mainTexts and findText
        // pass over shadows.
        EXPECT_EQ(shadow.color.r + shadow.color.g + shadow.color.b, 0.0f);
    }
}

TEST_F(DrawUiTest, SliderFillCoversItsShareOfTheBar) {
    Slider& slider = makeSlider(*canvas_, "Bar", {0, 0}, {400, 20}, 0.25f);
    slider.backColor = kRed;
    slider.fillColor = kGreen;
    drawUi(painter, scene());
    // Starting left of anything on the canvas makes the checks below fail if a colour was not
    // drawn at all.
    float fillRight = -1.0f;
    float backRight = -1.0f;
    for (const PainterVertex& v : painter.vertices) {
        if (v.rgba == Rgba8::of(kGreen)) {
            fillRight = std::max(fillRight, v.position.x);
        } else if (v.rgba == Rgba8::of(kRed)) {
            backRight = std::max(backRight, v.position.x);
        }
    }
    EXPECT_NEAR(backRight, 840.0f, 0.5f);
    // The bar runs from 440 to 840, and a quarter of its 400 is 100, so the fill ends at 540.
    EXPECT_NEAR(fillRight, 440.0f + 100.0f, 0.5f);

    slider.setValue(0.0f);
    painter.clearRecords();
    drawUi(painter, scene());
    EXPECT_EQ(painter.verticesIn(kGreen), 0u);
    // Values above the range are held at 1.
    slider.setValue(7.0f);
    EXPECT_EQ(slider.value(), 1.0f);
}

// The art's frame: origin at the element's centre, y up, spanning +-size/2.
TEST_F(DrawUiTest, ArtIsDrawnInTheElementsFrameTintedByColourAndButton) {
    struct Seen {
        Vec2 size;
        Color tint;
        Vec2 topRight;
        int calls = 0;
    } seen;
    // The lambda writes into a local of this test through a reference, so the art must not be
    // drawn once the test body has ended; TearDown clears the registry.
    ArtRegistry::define("badge", [&seen](Painter& p, const ArtContext& ctx) {
        seen.size = ctx.size;
        seen.tint = ctx.tint;
        seen.topRight = p.current().apply({ctx.size.x / 2, ctx.size.y / 2});
        ++seen.calls;
    });
    GameObject& group = makePanel(*canvas_, "Group", {100, 0}, {10, 10}, Color::clear());
    // The group's scale doubles the badge's offset as well as its size: the centre is at x 640 +
    // 100 and y 360 - 2 x 50.
    group.transform().setLocalScale({2, 2, 1});
    Button& button =
        makeButton(group, "Badge", {0, 50}, {60, 40}, UiLook("badge", Color::hex(0x808080)), "");
    button.normalColor = Color::hex(0xff8000);
    drawUi(painter, scene());

    ASSERT_EQ(seen.calls, 1);
    // The art gets the element's unscaled size; the factor of two lies in the painter's current
    // transform, as the corner below shows.
    EXPECT_EQ(seen.size, (Vec2{60, 40}));
    // Centre (740, 260); the scaled rect reaches 60 right and 40 up.
    EXPECT_NEAR(seen.topRight.x, 800.0f, 1e-3f);
    EXPECT_NEAR(seen.topRight.y, 220.0f, 1e-3f);
    // Look and button colours multiply per channel. 0x80 is 128/255 = 0.502, so red is 0.502 x 1,
    // green 0.502 x 0.502 = 0.252 and blue 0.
    EXPECT_NEAR(seen.tint.r, 0.502f, 1e-3f);
    EXPECT_NEAR(seen.tint.g, 0.252f, 1e-3f);
    EXPECT_NEAR(seen.tint.b, 0.0f, 1e-3f);
}

TEST_F(DrawUiTest, SpriteWithUnknownArtFallsBackToItsColour) {
    // The fixture empties the art registry before the test, so this name cannot be found there.
    makeSprite(*canvas_, "Missing", {}, {50, 50}, UiLook("noSuchArt", kGreen));
    drawUi(painter, scene());
    EXPECT_GT(painter.verticesIn(kGreen), 0u);
}

TEST_F(DrawUiTest, ButtonPictureFollowsHoverAndPress) {
    // On a white look the button's colour comes through unchanged, so the vertices can be matched
    // against it exactly.
    Button& button = makeButton(*canvas_, "B", {}, {100, 50}, UiLook(Color::white(), 0.0f), "");
    button.hoverColor = kGreen;
    button.pressedColor = kRed;
    button.gameObject().sendMessage("OnHover", true);
    drawUi(painter, scene());
    EXPECT_GT(painter.verticesIn(kGreen), 0u);
    // The hover is still on, so the pressed colour has to win over it.
    button.press();
    painter.clearRecords();
    drawUi(painter, scene());
    EXPECT_GT(painter.verticesIn(kRed), 0u);
}

// A label told to shrink draws a long text smaller, just enough to fit its
// box; a short one, and one not told, keep their size.
TEST_F(DrawUiTest, ShrinkingLabelDrawsALongTextSmallerToFitItsBox) {
    Label& shrinking = makeLabel(*canvas_, "A", {0, 100}, {100, 30}, std::string(40, 'w'), 20);
    shrinking.shrinkToFit = true;
    Label& fitting = makeLabel(*canvas_, "B", {0, 0}, {100, 30}, "ww", 20);
    fitting.shrinkToFit = true;
    // A different letter lets findText tell this label from the shrunk one.
    makeLabel(*canvas_, "C", {0, -100}, {100, 30}, std::string(40, 'x'), 20);
    drawUi(painter, scene());
    const TextCall* a = painter.findText(std::string(40, 'w'));
    ASSERT_NE(a, nullptr);
    EXPECT_LT(a->size, 20.0f);
    // Measured at the size it was drawn with, the text fills the box width of 100: it shrank no
    // further than needed.
    EXPECT_NEAR(painter.measureText(a->text, a->size).x, 100.0f, 0.5f);
    EXPECT_EQ(painter.findText("ww")->size, 20.0f);
    EXPECT_EQ(painter.findText(std::string(40, 'x'))->size, 20.0f);
}

// Seen from the sofa: the focused button grows and wears a ring in its focus
// colour with a dark edge; an unfocused one has neither.
TEST_F(DrawUiTest, FocusedButtonIsDrawnLargerWithARing) {
    Button& button = makeButton(*canvas_, "B", {}, {200, 60}, UiLook(kRed, 10.0f), "Go");
    button.focusColor = kGreen;
    button.focusEdgeColor = Color::hex(0x0000ff);
    drawUi(painter, scene());
    // The unfocused height and text size are the yardstick for the focused draw below.
    const float plainHeight = painter.maxY() - painter.minY();
    const float plainText = painter.findText("Go")->size;
    EXPECT_EQ(painter.verticesIn(kGreen), 0u);

    button.gameObject().sendMessage("OnHover", true);
    painter.clearRecords();
    drawUi(painter, scene());
    EXPECT_GT(painter.verticesIn(kGreen), 0u);
    EXPECT_GT(painter.verticesIn(Color::hex(0x0000ff)), 0u);
    EXPECT_GT(painter.findText("Go")->size, plainText * 1.05f);
    // The face alone grows by the focus scale; the ring adds its width around it.
    EXPECT_GT(painter.maxY() - painter.minY(), plainHeight * button.focusScale + 8.0f);

    // No message takes the hover away, so the ring must vanish on account of this flag alone.
    button.interactable = false;  // a button that does nothing shows no focus
    painter.clearRecords();
    drawUi(painter, scene());
    EXPECT_EQ(painter.verticesIn(kGreen), 0u);
}

// The focus shows as the player's control would have it: the ring for keys,
// a remote and a controller; only the hover colour once a mouse moved it;
// nothing at all on a touch screen, where a tap acts on what it presses and
// should leave nothing lit behind.
TEST_F(DrawUiTest, TheFocusShowsAsTheControlInUseWouldHaveIt) {
    constexpr Color kHover = Color::hex(0xffff00);
    Button& button = makeButton(*canvas_, "B", {}, {200, 60}, UiLook(Color::white(), 10.0f), "Go");
    button.focusColor = kGreen;
    button.hoverColor = kHover;
    button.gameObject().sendMessage("OnHover", true);
    // The device in use and whether keys moved the focus last, with the look expected from the
    // two. Touch rules out both marks whatever the second says.
    struct Case {
        const char* name;
        InputDevice device;
        bool movedByKeys;
        bool ring;
        bool tint;
    };
    const Case cases[] = {
        {"keys", InputDevice::Keys, true, true, true},
        {"mouse", InputDevice::Keys, false, false, true},
        {"touch", InputDevice::Touch, true, false, false},
        {"touch after a mouse", InputDevice::Touch, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame runs between setting the device and drawing, so the value written here is the
        // one in force.
        Input::mutableFrame().lastDevice = c.device;
        Button::setFocusMovedByKeys(c.movedByKeys);
        painter.clearRecords();
        drawUi(painter, scene());
        EXPECT_EQ(painter.verticesIn(kGreen) > 0u, c.ring);
        EXPECT_EQ(painter.verticesIn(kHover) > 0u, c.tint);
        EXPECT_TRUE(button.hovered()) << "the focus stays where it is; only its look changes";
    }
}

}  // namespace
}  // namespace engine::testing
