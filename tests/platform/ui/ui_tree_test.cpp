// Which button a point reaches when buttons answer around what they draw (a
// fingertip's room on a touch screen): a point on a drawn button is always
// that button's, between two buttons it is the nearer's, and nothing drawn
// above is reached through.
#include "platform/ui/ui_tree.hpp"

#include <gtest/gtest.h>

#include "platform/ui/button.hpp"
#include "platform/ui/ui_builder.hpp"
#include "support/platform/ui_scene_test.hpp"

namespace engine::testing {
namespace {

class UiTreeReachTest : public UiSceneTest {
  protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        GameObject& canvas = makeCanvas(scene());
        // Two buttons 100x40, their middles 60 apart: (540,360) and (540,420).
        top_ = &makeButton(canvas, "Top", {-100, 0}, {100, 40}, Color::white(), "T", [] {});
        bottom_ = &makeButton(canvas, "Bottom", {-100, -60}, {100, 40}, Color::white(), "B", [] {});
        // On the right half: a button, a panel drawn over that half, and a
        // button drawn over the panel.
        makeButton(canvas, "Under", {200, -200}, {40, 40}, Color::white(), "U", [] {});
        cover_ = &makePanel(canvas, "Cover", {320, 0}, {640, 720}, Color::white());
        makeButton(canvas, "Over", {200, 200}, {40, 40}, Color::white(), "O", [] {});
        cover_->setActive(false);
    }
    void TearDown() override {
        UiTree::setLeastHitSize({});
        UiSceneTest::TearDown();
    }
    const char* at(Vec2 p) {
        Button* b = UiTree::buttonAt(scene(), p);
        return b == nullptr ? "" : b->gameObject().name().c_str();
    }
    Button* top_ = nullptr;
    Button* bottom_ = nullptr;
    GameObject* cover_ = nullptr;
};

TEST_F(UiTreeReachTest, WithoutARoomAButtonAnswersOnlyWhereItIsDrawn) {
    EXPECT_STREQ(at({540, 360}), "Top");
    EXPECT_STREQ(at({540, 385}), "");  // the gap between them
    EXPECT_STREQ(at({600, 360}), "");  // just right of it
}

TEST_F(UiTreeReachTest, WithARoomAPointNearAButtonReachesTheNearerOne) {
    UiTree::setLeastHitSize({80, 80});
    const struct {
        Vec2 point;
        const char* button;
    } cases[] = {
        {{540, 360}, "Top"},     // on it
        {{540, 385}, "Top"},     // in the gap, nearer the top one
        {{540, 395}, "Bottom"},  // in the gap, nearer the bottom one
        {{540, 325}, "Top"},     // above it, within its room
        {{540, 315}, ""},        // beyond its room
        {{595, 360}, ""},        // wider than the room already: only as drawn
        {{540, 458}, "Bottom"},  // below the bottom one, within its room
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(at(c.point), c.button) << c.point.x << "," << c.point.y;
    }
}

TEST_F(UiTreeReachTest, APointOnADrawnButtonIsItsOwnEvenWhereANeighboursRoomReaches) {
    UiTree::setLeastHitSize({200, 200});
    EXPECT_STREQ(at({540, 378}), "Top");     // the top one's lower edge
    EXPECT_STREQ(at({540, 402}), "Bottom");  // the bottom one's upper edge
}

TEST_F(UiTreeReachTest, APanelDrawnAboveKeepsABelowButtonsRoomFromThePointer) {
    UiTree::setLeastHitSize({80, 80});
    EXPECT_STREQ(at({875, 590}), "Under");  // (840,560) drawn, reached 35 px off
    EXPECT_STREQ(at({875, 125}), "Over");
    cover_->setActive(true);
    EXPECT_STREQ(at({875, 590}), "");
    EXPECT_STREQ(at({840, 560}), "");
    EXPECT_STREQ(at({875, 125}), "Over");  // drawn above the cover, room and all
    EXPECT_STREQ(at({540, 360}), "Top");   // the left half is not covered
}

}  // namespace
}  // namespace engine::testing
