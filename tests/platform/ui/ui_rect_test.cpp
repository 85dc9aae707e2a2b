// Where elements land on the canvas: positions are y up relative to the
// parent's centre, the canvas is y down from the top left.
#include "platform/ui/ui_rect.hpp"

#include <gtest/gtest.h>

#include "platform/ui/ui_canvas.hpp"
#include "support/platform/ui_scene_test.hpp"

namespace engine::testing {
namespace {

// Places a child in a panel on a canvas, then compares canvasRect() and canvasCenter() with
// numbers worked out by hand. Each row sets the positions and the panel's scale, and expects a
// rectangle given by its top left corner and size. Two further tests cover an element with no
// canvas above it and one under a nested canvas.
struct RectCase {
    const char* name;
    Vec3 canvasPosition;
    Vec3 panelPosition;
    Vec3 panelScale;
    Vec3 childPosition;
    Vec2 childSize;
    // A 100 by 40 child centred at (640, 360) starts at 640 - 50 = 590 and 360 - 20 = 340.
    Rect expected;
};

// The child sits inside a panel (size 400x300) on a canvas.
const RectCase kRectCases[] = {
    {"CentredOnTheScreen", {}, {}, {1, 1, 1}, {}, {100, 40}, {590, 340, 100, 40}},
    {"UpIsTowardsTheTop", {}, {0, 100, 0}, {1, 1, 1}, {}, {100, 40}, {590, 240, 100, 40}},
    {"OffsetsAddUp", {}, {100, 50, 0}, {1, 1, 1}, {-20, 10, 0}, {40, 20}, {700, 290, 40, 20}},
    {"CanvasPositionIsIgnored",
     {300, -200, 0},
     {},
     {1, 1, 1},
     {10, 0, 0},
     {20, 20},
     {640, 350, 20, 20}},
    {"ParentScaleScalesOffsetAndSize",
     {},
     {0, 0, 0},
     {2, 2, 1},
     {50, -25, 0},
     {30, 10},
     {710, 400, 60, 20}},
    {"MirroredParentKeepsAPositiveSize",
     {},
     {},
     {-1, 1, 1},
     {50, 0, 0},
     {30, 10},
     {575, 355, 30, 10}},
};

class UiRectMaths : public UiSceneTest, public ::testing::WithParamInterface<RectCase> {};

// A scale of 2 turns the offset (50, -25) into (100, -50), so the centre is (740, 410); the size
// doubles to 60 by 20 and the corner is (710, 400). A scale of -1 moves the centre to 640 - 50 =
// 590 but leaves the width at 30, so x is 575.
TEST_P(UiRectMaths, ChildRectOnTheCanvas) {
    const RectCase& c = GetParam();
    GameObject& canvas = scene().createObject("Canvas");
    canvas.addComponent<UiCanvas>();
    canvas.transform().setLocalPosition(c.canvasPosition);
    GameObject& panel = scene().createObject("Panel", &canvas);
    // Children are placed from the panel's centre, so this size enters none of the expected
    // numbers.
    panel.addComponent<UiRect>().size = {400, 300};
    panel.transform().setLocalPosition(c.panelPosition);
    panel.transform().setLocalScale(c.panelScale);
    GameObject& child = scene().createObject("Child", &panel);
    UiRect& rect = child.addComponent<UiRect>();
    rect.size = c.childSize;
    child.transform().setLocalPosition(c.childPosition);

    const Rect r = rect.canvasRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.w, c.expected.w, 1e-3f);
    EXPECT_NEAR(r.h, c.expected.h, 1e-3f);
    EXPECT_NEAR(rect.canvasCenter().x, c.expected.x + c.expected.w / 2, 1e-3f);
    EXPECT_NEAR(rect.canvasCenter().y, c.expected.y + c.expected.h / 2, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiRectMaths, ::testing::ValuesIn(kRectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiSceneTest, ElementWithoutCanvasIsPlacedFromTheScreenCentre) {
    GameObject& loose = scene().createObject("Loose");
    loose.transform().setLocalPosition({10, 20, 0});
    UiRect& rect = loose.addComponent<UiRect>();
    // With no canvas to start from, the offset still counts from the screen's centre: 640 + 10 and
    // 360 - 20.
    EXPECT_EQ(rect.canvasCenter(), (Vec2{650, 340}));
}

TEST_F(UiSceneTest, NestedCanvasIsARootOfItsOwn) {
    GameObject& outer = scene().createObject("Outer");
    outer.addComponent<UiCanvas>();
    GameObject& group = scene().createObject("Group", &outer);
    group.transform().setLocalPosition({200, 0, 0});
    GameObject& inner = scene().createObject("Inner", &group);
    inner.addComponent<UiCanvas>();
    GameObject& child = scene().createObject("Child", &inner);
    UiRect& rect = child.addComponent<UiRect>();
    // The way up ends at the nearest canvas. Were the group's 200 counted as well, x would be 840.
    EXPECT_EQ(rect.canvasCenter(), UiFrame::kCanvasCenter);
}

}  // namespace
}  // namespace engine::testing
