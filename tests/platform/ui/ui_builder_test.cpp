// The builders assemble the pieces screens rely on: names, children, looks.
#include "platform/ui/ui_builder.hpp"

#include <gtest/gtest.h>

#include "platform/ui/label.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_sprite.hpp"
#include "support/platform/ui_scene_test.hpp"

namespace engine::testing {
namespace {

// Builds small trees with the make functions and checks the components, children and positions
// they leave behind. Offsets are y up from the parent's centre, while canvasCenter() answers in
// canvas coordinates, y down, where the screen's centre is (640, 360).
TEST_F(UiSceneTest, ButtonGetsItsPictureActionAndACaptionChildNamedText) {
    GameObject& canvas = makeCanvas(scene(), "Canvas", 3);
    EXPECT_EQ(canvas.getComponent<UiCanvas>()->sortingOrder, 3);
    EXPECT_NE(canvas.getComponent<UiEventSystem>(), nullptr);

    GameObject& menu = makePanel(canvas, "Menu", {0, 100}, {400, 300}, Color::black(), 16);
    int clicks = 0;
    Button& play =
        makeButton(menu, "Play", {0, -50}, {200, 60}, "buttonArt", "Play", [&] { ++clicks; });
    GameObject& object = play.gameObject();
    EXPECT_EQ(object.parent(), &menu);
    EXPECT_EQ(object.getComponent<UiSprite>()->art, "buttonArt");
    // The panel's centre is 100 up, at (640, 260), and the button lies 50 below that: 260 + 50 =
    // 310.
    EXPECT_EQ(object.getComponent<UiRect>()->canvasCenter(), (Vec2{640, 310}));
    GameObject* caption = object.findChild("Text");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getComponent<Label>()->text, "Play");
    // The caption's box is as large as the button.
    EXPECT_EQ(caption->getComponent<UiRect>()->size, (Vec2{200, 60}));
    object.sendMessage("OnClick");
    EXPECT_EQ(clicks, 1);

    Button& plain = makeButton(menu, "Plain", {}, {50, 50}, Color::hex(0xff0000), "");
    // An empty caption makes no child at all, not an empty label.
    EXPECT_TRUE(plain.gameObject().children().empty());
    EXPECT_TRUE(plain.gameObject().getComponent<UiSprite>()->art.empty());
    EXPECT_EQ(plain.gameObject().getComponent<UiSprite>()->color, Color::hex(0xff0000));
}

TEST_F(UiSceneTest, SliderAndSpriteAndAddChild) {
    GameObject& canvas = makeCanvas(scene());
    Slider& bar = makeSlider(canvas, "Bar", {}, {300, 20}, 1.5f);
    // The starting value of 1.5 is cut to the top of the range.
    EXPECT_EQ(bar.value(), 1.0f);
    UiSprite& star =
        makeSprite(canvas, "Star", {10, 0}, {40, 40}, UiLook("star", Color::hex(0xffff00)));
    EXPECT_EQ(star.art, "star");

    GameObject& group = makePanel(canvas, "Group", {100, 0}, {10, 10}, Color::clear());
    addChild(group, star.gameObject());
    EXPECT_EQ(star.gameObject().parent(), &group);
    // The star keeps its offset of 10, now counted from the group's centre: 640 + 100 + 10 = 750.
    EXPECT_EQ(star.gameObject().getComponent<UiRect>()->canvasCenter(), (Vec2{750, 360}));
}

}  // namespace
}  // namespace engine::testing
