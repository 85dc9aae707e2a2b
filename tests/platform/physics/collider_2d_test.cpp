// Colliders: trigger entries, enabling, static colliders the game moves,
// materials swapped on live contacts, shapes, and colliders on children.
#include "platform/physics/collider_2d.hpp"

#include <gtest/gtest.h>

#include "physics_test_fixture.hpp"
#include "platform/physics/physics_material_2d.hpp"
#include "platform/physics/polygon_collider_2d.hpp"

namespace physics_test {
namespace {

using engine::makePhysicsMaterial;
using engine::PolygonCollider2D;

// Exercises colliders through a real scene: a test places objects, changes a transform, material
// or enabled state, steps the world, then looks at overlap queries, contact logs or the world's
// counters. Queries compare whole result lists, so an extra collider fails a test as surely as a
// missing one. The rebuild and body counters check how the result was reached, which positions
// alone would not show. Most changes to a transform need a step, or Physics2D::syncTransforms,
// before a query is made. The runner gives the trigger tests a steady speed to count steps by.
class Collider2DTest : public PhysicsTest {
  protected:
    // A weightless runner moving right at 10 units a second.
    Rigidbody2D& runner(Vec2 at) {
        Rigidbody2D& rb = ball("Runner", at);
        rb.setGravityScale(0.0f);
        rb.setVelocity({10.0f, 0.0f});
        return rb;
    }
};

TEST_F(Collider2DTest, TriggerReachesBothSidesOncePerEntryNotWhileInside) {
    // The zone spans x 1 to 5 and the runner's radius is 0.5, so they touch while its centre is
    // between 0.5 and 5.5. At 0.2 units a step, step 20 leaves it at x 4, still inside.
    BoxCollider2D& zone = box("Zone", {3.0f, 0.0f}, {4.0f, 4.0f}, true);
    auto& zoneLog = zone.gameObject().addComponent<ContactLog>();
    Rigidbody2D& rb = runner({0.0f, 0.0f});
    auto& runnerLog = rb.gameObject().addComponent<ContactLog>();
    auto* runnerCollider = rb.gameObject().getComponent<CircleCollider2D>();

    step(20);  // in at x 0.5 .. 1, inside for about 25 steps
    ASSERT_EQ(runnerLog.triggers.size(), 1u);
    EXPECT_EQ(runnerLog.triggers[0], &zone);
    ASSERT_EQ(zoneLog.triggers.size(), 1u);
    EXPECT_EQ(zoneLog.triggers[0], runnerCollider);
    EXPECT_TRUE(runnerLog.collisions.empty());

    step(30);  // out on the far side at x 10, then back in
    rb.setVelocity({-10.0f, 0.0f});
    step(30);
    EXPECT_EQ(runnerLog.triggers.size(), 2u);
    EXPECT_EQ(zoneLog.triggers.size(), 2u);
}

TEST_F(Collider2DTest, DisabledColliderCausesNoContactsAndIsNotFoundUntilEnabledAgain) {
    BoxCollider2D& zone = box("Zone", {3.0f, 0.0f}, {1.0f, 1.0f}, true);
    zone.setEnabled(false);
    Rigidbody2D& rb = runner({0.0f, 0.0f});
    auto& log = rb.gameObject().addComponent<ContactLog>();

    step(50);
    EXPECT_TRUE(log.triggers.empty());
    EXPECT_TRUE(Physics2D::overlapCircleAll({3.0f, 0.0f}, 1.0f, ~0u).empty());

    zone.setEnabled(true);
    // No step comes between enabling and this query: the collider can be found at once.
    EXPECT_EQ(Physics2D::overlapCircleAll({3.0f, 0.0f}, 1.0f, ~0u),
              std::vector<Collider2D*>{&zone});
    rb.setVelocity({-10.0f, 0.0f});
    step(50);
    EXPECT_EQ(log.triggers.size(), 1u);
}

TEST_F(Collider2DTest, MovingAStaticTriggerByItsTransformMovesItsFixture) {
    BoxCollider2D& zone = box("Zone", {0.0f, 0.0f}, {1.0f, 1.0f}, true);
    zone.transform().setPosition({20.0f, 5.0f, 0.0f});
    step();
    EXPECT_TRUE(Physics2D::overlapCircleAll({0.0f, 0.0f}, 0.2f, ~0u).empty());
    EXPECT_EQ(Physics2D::overlapCircleAll({20.0f, 5.0f}, 0.2f, ~0u),
              std::vector<Collider2D*>{&zone});

    // Without a step, queries see the move once the transforms are synced.
    zone.transform().setPosition({-4.0f, 0.0f, 0.0f});
    Physics2D::syncTransforms();
    EXPECT_EQ(Physics2D::overlapCircleAll({-4.0f, 0.0f}, 0.2f, ~0u),
              std::vector<Collider2D*>{&zone});
}

// A static collider is looked at only when something it stands on moved:
// whichever transform above it moves, or takes a new parent, the next step
// finds it at its new place, and steps in between leave it where it was.
TEST_F(Collider2DTest, StaticColliderFollowsEveryWayItCanBeMoved) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and get the objects of the
        // current round as arguments.
        void (*move)(GameObject& root, GameObject& middle, GameObject& leaf, GameObject& elsewhere);
    };
    const Case cases[] = {
        {"its own transform",
         [](GameObject&, GameObject&, GameObject& leaf, GameObject&) {
             leaf.transform().setLocalPosition({6.0f, 0.0f, 0.0f});
         }},
        {"its parent's",
         [](GameObject&, GameObject& middle, GameObject&, GameObject&) {
             middle.transform().setLocalPosition({6.0f, 0.0f, 0.0f});
         }},
        {"its grandparent's",
         [](GameObject& root, GameObject&, GameObject&, GameObject&) {
             root.transform().setLocalPosition({6.0f, 0.0f, 0.0f});
         }},
        {"a new parent, local place kept",
         [](GameObject&, GameObject& middle, GameObject&, GameObject& elsewhere) {
             middle.setParent(&elsewhere, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& elsewhere = scene_->createObject("Elsewhere");
        elsewhere.transform().setPosition({6.0f, 0.0f, 0.0f});
        GameObject& root = scene_->createObject("Root");
        GameObject& middle = scene_->createObject("Middle", &root);
        GameObject& leaf = scene_->createObject("Leaf", &middle);
        auto& zone = leaf.addComponent<BoxCollider2D>();
        zone.setTrigger(true);
        // Lets the new collider settle first, so that the later step has to notice the move itself
        // and not a fresh collider.
        step(3);
        ASSERT_EQ(Physics2D::overlapCircleAll({0.0f, 0.0f}, 0.2f, ~0u),
                  std::vector<Collider2D*>{&zone});
        c.move(root, middle, leaf, elsewhere);
        step();
        EXPECT_TRUE(Physics2D::overlapCircleAll({0.0f, 0.0f}, 0.2f, ~0u).empty());
        EXPECT_EQ(Physics2D::overlapCircleAll({6.0f, 0.0f}, 0.2f, ~0u),
                  std::vector<Collider2D*>{&zone});
        step(3);
        EXPECT_EQ(Physics2D::overlapCircleAll({6.0f, 0.0f}, 0.2f, ~0u),
                  std::vector<Collider2D*>{&zone});
        // In the last case the leaf hangs under elsewhere, in the others under root, so both are
        // destroyed. A zone left at x 6 would turn up in the next case's query and break its
        // one-element list.
        scene_->destroy(elsewhere);
        scene_->destroy(root);
        scene_->destroyMarked();
        EXPECT_TRUE(Physics2D::overlapCircleAll({6.0f, 0.0f}, 0.2f, ~0u).empty());
    }
}

// A candy pulled along by the magnet, with the character inside it all along.
TEST_F(Collider2DTest, TriggerMovedEveryStepOverAResidentCountsOneEntry) {
    Rigidbody2D& rb = ball("Resident", {0.0f, 0.0f});
    rb.setGravityScale(0.0f);
    auto& log = rb.gameObject().addComponent<ContactLog>();
    BoxCollider2D& zone = box("Zone", {0.0f, 0.0f}, {3.0f, 3.0f}, true);
    step();
    // Read after the first step, so fixtures made during setup are not counted.
    std::uint64_t rebuilds = world().fixtureRebuilds();
    for (int i = 1; i <= 20; ++i) {
        // The zone ends at x 0.4, spanning -1.1 to 1.9, while the resident fills -0.5 to 0.5. They
        // overlap throughout, so a second entry could only come from a contact lost and made again
        // by the move.
        zone.transform().setPosition({0.02f * static_cast<float>(i), 0.0f, 0.0f});
        step();
    }
    EXPECT_EQ(log.triggers.size(), 1u);
    // Rebuilt once on a body of its own, then carried by it.
    EXPECT_EQ(world().fixtureRebuilds(), rebuilds + 1);

    zone.transform().setLocalScale({1.2f, 1.2f, 1.0f});  // a new fixture, same contact
    step(3);
    EXPECT_EQ(log.triggers.size(), 1u);
    EXPECT_EQ(world().fixtureRebuilds(), rebuilds + 2);
}

TEST_F(Collider2DTest, StaticCollidersShareAFewBodiesUntilTheGameMovesOne) {
    for (int i = 0; i < 99; ++i) {
        box("Ground" + std::to_string(i), {static_cast<float>(i), 0.0f}, {1.0f, 1.0f});
    }
    BoxCollider2D& moved = box("Moved", {-10.0f, 0.0f}, {1.0f, 1.0f});
    // 100 colliders at 64 a body fill one body and put 36 on a second.
    EXPECT_EQ(world().bodyCount(), 2);  // 64 a body
    EXPECT_EQ(world().fixtureCount(), 100);

    moved.transform().setPosition({-11.0f, 0.0f, 0.0f});
    step();
    // The moved collider leaves its shared body for one of its own, so its neighbours need not be
    // touched.
    EXPECT_EQ(world().bodyCount(), 3);
    EXPECT_EQ(Physics2D::overlapCircleAll({-11.0f, 0.0f}, 0.1f, ~0u),
              std::vector<Collider2D*>{&moved});
    moved.setEnabled(false);
    // Disabling takes away the fixture and the body that carried it alone, without waiting for a
    // step.
    EXPECT_EQ(world().bodyCount(), 2);
    EXPECT_EQ(world().fixtureCount(), 99);
}

struct BounceCase {
    const char* name;
    float bounciness;
    float minUpSpeed;
    float maxUpSpeed;
};

// Adds GetParam to the collider fixture, so each bounce case runs as a test of its own in a fresh
// scene.
class MaterialSwapTest : public Collider2DTest, public ::testing::WithParamInterface<BounceCase> {};

// The ball rests on the ground (the contact exists) when its material changes;
// a push into the ground then bounces by the new material.
TEST_P(MaterialSwapTest, NewMaterialAppliesToTheContactAlreadyTouching) {
    box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    // The ground's top is at 0.5 and the radius is 0.5, so the ball rests near y 1. It starts 0.01
    // above that and has 30 steps to come to rest.
    Rigidbody2D& rb = ball("Ball", {0.0f, 1.01f});
    step(30);
    ASSERT_NEAR(rb.velocity().y, 0.0f, 1e-3f);

    auto& collider = *rb.gameObject().getComponent<CircleCollider2D>();
    collider.setSharedMaterial(makePhysicsMaterial("Test", 0.4f, GetParam().bounciness));
    EXPECT_FLOAT_EQ(collider.bounciness(), GetParam().bounciness);
    rb.setVelocity({0.0f, -5.0f});
    // One step is enough because the ball is already touching; with more, gravity would blur the
    // speed being measured.
    step();
    EXPECT_GE(rb.velocity().y, GetParam().minUpSpeed);
    EXPECT_LE(rb.velocity().y, GetParam().maxUpSpeed);
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Bounciness, MaterialSwapTest,
                         ::testing::Values(BounceCase{"Dead", 0.0f, -0.5f, 0.5f},
                                           BounceCase{"Half", 0.5f, 2.0f, 2.8f},
                                           BounceCase{"Full", 1.0f, 4.5f, 5.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Collider2DTest, PolygonNeedsThreeToEightCornersAndIsConvex) {
    struct Case {
        std::vector<Vec2> points;
        bool hasShape;
    };
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {0, 1}}, true},
        {{{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, true},  // concave: its hull
        {{{0, 0}, {1, 0}}, false},
        {{{0, 0}, {1, 0}, {2, 0}}, false},  // a line
        {{{0, 0}, {1, 0}, {1, 0.0001f}}, false},
        {std::vector<Vec2>(9, Vec2{0, 0}), false},
    };
    for (const Case& c : cases) {
        auto& o = object("Polygon", {0.0f, 0.0f});
        auto& polygon = o.addComponent<PolygonCollider2D>();
        polygon.points = c.points;
        step();
        // The circle lies inside both valid shapes. It reaches down to y -0.05, so it would also
        // touch the flat cases along y 0 if they had been given a shape.
        EXPECT_EQ(!Physics2D::overlapCircleAll({0.5f, 0.25f}, 0.3f, ~0u).empty(), c.hasShape)
            << c.points.size() << " corners";
        // Objects from earlier cases stay in the scene at the same place, so each polygon is
        // disabled before the next query could find it.
        polygon.setEnabled(false);
    }
}

TEST_F(Collider2DTest, ZeroSizeHasNoShapeUntilItGrows) {
    BoxCollider2D& b = box("Shrunk", {0.0f, 0.0f}, {1.0f, 1.0f});
    b.transform().setLocalScale({0.0f, 0.0f, 1.0f});
    step();
    // The collider is still enabled; it merely has no fixture while its scaled size is zero, and
    // gets one back when the scale returns.
    EXPECT_EQ(world().fixtureCount(), 0);
    b.transform().setLocalScale({1.0f, 1.0f, 1.0f});
    step();
    EXPECT_EQ(world().fixtureCount(), 1);
}

TEST_F(Collider2DTest, ColliderOnAChildMovesWithTheParentsBody) {
    Rigidbody2D& rb = ball("Body", {0.0f, 5.0f});
    GameObject& child = scene_->createObject("Feet", &rb.gameObject());
    child.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
    auto& feet = child.addComponent<BoxCollider2D>();
    feet.setTrigger(true);
    EXPECT_EQ(feet.attachedRigidbody(), &rb);
    EXPECT_EQ(world().bodyCount(), 2);

    // Spin as well as fall, so the child is carried around the body and not just down with it.
    rb.setAngularVelocity(90.0f);
    std::uint64_t rebuilds = world().fixtureRebuilds();
    step(25);
    EXPECT_LT(rb.position().y, 5.0f);
    EXPECT_EQ(world().fixtureRebuilds(), rebuilds);  // riding along needs no new fixture
    engine::Vec3 feetAt = child.transform().position();
    // The ball's own circle is not in the list: its centre is 1 unit away and its radius 0.5.
    EXPECT_EQ(Physics2D::overlapCircleAll(feetAt.xy(), 0.1f, ~0u), std::vector<Collider2D*>{&feet});

    child.transform().setLocalPosition({0.0f, -2.0f, 0.0f});
    step();
    // A new local position changes where the shape sits on the body, which costs one rebuild,
    // unlike motion of the body itself.
    EXPECT_EQ(world().fixtureRebuilds(), rebuilds + 1);
    EXPECT_EQ(Physics2D::overlapCircleAll(child.transform().position().xy(), 0.1f, ~0u),
              std::vector<Collider2D*>{&feet});
}

TEST_F(Collider2DTest, ColliderBecomesStaticWhenItsBodyIsRemoved) {
    Rigidbody2D& rb = ball("Ball", {0.0f, 5.0f});
    auto& collider = *rb.gameObject().getComponent<CircleCollider2D>();
    // Destroys the Rigidbody2D component alone. The game object and its circle live on, so the
    // reference to the collider stays valid after destroyMarked.
    scene_->destroy(rb);
    scene_->destroyMarked();
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    step(10);
    EXPECT_EQ(Physics2D::overlapCircleAll({0.0f, 5.0f}, 0.1f, ~0u),
              std::vector<Collider2D*>{&collider});
}

}  // namespace
}  // namespace physics_test
