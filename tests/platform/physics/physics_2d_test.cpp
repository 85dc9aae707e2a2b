// The physics facade: overlap-circle queries by layer mask, and layers that
// ignore each other.
#include "platform/physics/physics_2d.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_test_fixture.hpp"

namespace physics_test {
namespace {

using engine::LayerMask;
using engine::Layers;

// Checks overlap-circle queries and ignored layer pairs against small scenes with known geometry.
// The query fixture places five named colliders on three layers, and a table of circles and masks
// is compared with the names found, in order. The layer test uses the bare physics fixture
// instead, so its own ground is the sole obstacle.
constexpr int kGround = 8;
constexpr int kPoint = 9;
constexpr int kPlayer = 10;

class OverlapCircleTest : public PhysicsTest {
  protected:
    void SetUp() override {
        // Opens the scene that the helpers below add to, so it must run first. The order of the
        // calls after it is the order the expected lists rely on.
        PhysicsTest::SetUp();
        box("Ground", {0.0f, -1.0f}, {10.0f, 1.0f}, false, kGround);
        box("Ledge", {3.0f, 1.0f}, {2.0f, 0.5f}, false, kGround);
        box("Candy", {0.0f, 1.0f}, {0.5f, 0.5f}, true, kPoint);
        box("FarCandy", {0.0f, 20.0f}, {0.5f, 0.5f}, true, kPoint);
        // Without gravity the player stays at (-2, 1) through the step before the queries.
        ball("Player", {-2.0f, 1.0f}, kPlayer).setGravityScale(0.0f);
    }
    static std::vector<std::string> names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (const Collider2D* c : found) {
            out.push_back(c->gameObject().name());
        }
        return out;
    }
};

TEST_F(OverlapCircleTest, FindsCollidersOnTheMaskedLayersTriggersIncluded) {
    struct Case {
        Vec2 center;
        float radius;
        LayerMask mask;
        std::vector<std::string> expected;  // in the order the colliders were enabled
    };
    const LayerMask ground = Layers::bit(kGround);
    const LayerMask point = Layers::bit(kPoint);
    // The query at (2, 0) with radius 4 finds the player by its edge: the centre is about 4.12
    // away, less the radius 0.5 gives 3.62. From the origin that edge is about 1.74 away, outside
    // radius 1.
    const Case cases[] = {
        {{0.0f, 0.0f}, 1.0f, ground, {"Ground"}},
        {{0.0f, 0.0f}, 1.0f, point, {"Candy"}},
        {{0.0f, 0.0f}, 1.0f, ground | point, {"Ground", "Candy"}},
        {{0.0f, 0.0f}, 1.0f, ~0u, {"Ground", "Candy"}},
        {{0.0f, 0.0f}, 1.0f, 0u, {}},
        {{0.0f, 0.0f}, 100.0f, point, {"Candy", "FarCandy"}},
        {{2.0f, 0.0f}, 4.0f, ~0u, {"Ground", "Ledge", "Candy", "Player"}},
        {{-2.0f, 1.0f}, 0.2f, Layers::bit(kPlayer), {"Player"}},
        // Just clear of the candy's corner (0.25, 0.75) and the ground's top (-0.5).
        {{0.6f, 0.3f}, 0.3f, ~0u, {}},
    };
    step();
    for (const Case& c : cases) {
        EXPECT_EQ(names(Physics2D::overlapCircleAll(c.center, c.radius, c.mask)), c.expected)
            << "at (" << c.center.x << ", " << c.center.y << ") r " << c.radius;
    }
}

TEST_F(OverlapCircleTest, NoSceneWorldFindsNothing) {
    // The new scene has had no collider added. The radius of 100 would have reached all five from
    // SetUp.
    engine_->scenes().openNow("Empty", 1, {});
    EXPECT_TRUE(Physics2D::overlapCircleAll({0.0f, 0.0f}, 100.0f, ~0u).empty());
}

TEST_F(PhysicsTest, IgnoredLayerPairPassesThroughEachOther) {
    box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f}, false, kGround);
    Rigidbody2D& ghost = ball("Ghost", {-2.0f, 2.0f}, kPlayer);
    Rigidbody2D& solid = ball("Solid", {2.0f, 2.0f}, kPoint);
    // Set with both bodies already placed, and read back below with the layers swapped: the pair
    // has no order.
    Physics2D::setIgnoreLayerCollision(kPlayer, kGround);
    EXPECT_TRUE(Physics2D::getIgnoreLayerCollision(kGround, kPlayer));
    EXPECT_FALSE(Physics2D::getIgnoreLayerCollision(kGround, kPoint));

    step(75);
    EXPECT_LT(ghost.position().y, -2.0f);
    // The control: its layer is not ignored, so it rests at ground top 0.5 plus radius 0.5. The
    // balls start 4 units apart, so neither disturbs the other.
    EXPECT_NEAR(solid.position().y, 1.0f, 0.02f);
}

}  // namespace
}  // namespace physics_test
