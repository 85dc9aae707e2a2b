// Bodies: falling and landing, forces, body types switched at run time, and
// the pose shared between body and transform.
#include "platform/physics/rigidbody_2d.hpp"

#include <gtest/gtest.h>

#include "physics_test_fixture.hpp"

namespace physics_test {
namespace {

using Rigidbody2DTest = PhysicsTest;

TEST_F(Rigidbody2DTest, BallFallsAndLandsOnStaticBoxWithUpwardNormal) {
    BoxCollider2D& ground = box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    auto& groundLog = ground.gameObject().addComponent<ContactLog>();
    Rigidbody2D& rb = ball("Ball", {0.0f, 3.0f});
    auto& ballLog = rb.gameObject().addComponent<ContactLog>();

    step(100);

    // One entry in 100 steps: resting on the ground afterwards must not report it again. The check
    // is fatal because the next line indexes the list.
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    const Collision2D& seenByBall = ballLog.collisions[0];
    // A collision is told from the receiver's side: gameObject, collider and rigidbody belong to
    // the other party, otherCollider is the receiver's own. The rigidbody is null here because the
    // ground has none.
    EXPECT_EQ(seenByBall.gameObject, &ground.gameObject());
    EXPECT_EQ(seenByBall.collider, &ground);
    EXPECT_EQ(seenByBall.otherCollider, rb.gameObject().getComponent<CircleCollider2D>());
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    ASSERT_FALSE(seenByBall.contacts.empty());
    EXPECT_NEAR(seenByBall.contacts[0].normal.x, 0.0f, 1e-5f);
    // The normal points from the other party towards the receiver, so the ball sees it pointing up
    // and the ground, further down, sees it pointing down.
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1.0f, 1e-5f);
    // The ground is 1 high and centred on 0, which puts its top face at 0.5.
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.5f, 0.05f);

    ASSERT_EQ(groundLog.collisions.size(), 1u);
    EXPECT_EQ(groundLog.collisions[0].rigidbody, &rb);
    EXPECT_NEAR(groundLog.collisions[0].contacts[0].normal.y, -1.0f, 1e-5f);

    // Resting on the top face (Box2D keeps a skin of 0.01 around polygons).
    EXPECT_NEAR(rb.position().y, 1.0f, 0.02f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-3f);
    // Exact on purpose: the transform holds a copy of the body's position, not a second
    // calculation of it.
    EXPECT_EQ(rb.transform().position().xy(), rb.position());
}

struct ForceCase {
    const char* name;
    ForceMode2D mode;
    // Has a default so that the cases given directly to a living body can leave it out.
    bool beforeAwake = false;
    float velocityAtOnce;  // right after addForce, before any step
    float velocityAfterStep;
};

// PhysicsTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// Force 10 on mass 2 without gravity: 10 / 2 x 0.02 = 0.1 in one step;
// the same as an impulse: 10 / 2 = 5 at once.
TEST_P(ForceModeTest, ChangesVelocityByTheRightAmount) {
    const ForceCase& c = GetParam();
    Physics2D::setGravity({0.0f, 0.0f});
    Rigidbody2D* rb = nullptr;
    auto make = [&] {
        rb = &ball("Ball", {0.0f, 0.0f});
        rb->setMass(2.0f);
    };
    if (c.beforeAwake) {
        // While the scope lives, the new objects are not yet awake, so mass and force are given
        // before there is a body to take them. The scope ends before the first velocity check.
        Scene::Construction scope(*scene_);
        make();
        rb->addForce({10.0f, 0.0f}, c.mode);
    } else {
        make();
        rb->addForce({10.0f, 0.0f}, c.mode);
    }
    // Tells the modes apart: an impulse shows its full 5 already, a force shows nothing until a
    // step has run.
    EXPECT_NEAR(rb->velocity().x, c.velocityAtOnce, 1e-6f);
    step();
    EXPECT_NEAR(rb->velocity().x, c.velocityAfterStep, 1e-6f);
    step();  // forces last one step
    // A force carried over into the second step would give 0.2 here instead of 0.1.
    EXPECT_NEAR(rb->velocity().x, c.velocityAfterStep, 1e-6f);
}

// The early and late variants of a mode expect the same numbers: giving the force before awake
// must make no difference. The names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{.name = "Force",
                                                     .mode = ForceMode2D::Force,
                                                     .velocityAtOnce = 0.0f,
                                                     .velocityAfterStep = 0.1f},
                                           ForceCase{.name = "Impulse",
                                                     .mode = ForceMode2D::Impulse,
                                                     .velocityAtOnce = 5.0f,
                                                     .velocityAfterStep = 5.0f},
                                           ForceCase{.name = "ForceGivenBeforeAwake",
                                                     .mode = ForceMode2D::Force,
                                                     .beforeAwake = true,
                                                     .velocityAtOnce = 0.0f,
                                                     .velocityAfterStep = 0.1f},
                                           ForceCase{.name = "ImpulseGivenBeforeAwake",
                                                     .mode = ForceMode2D::Impulse,
                                                     .beforeAwake = true,
                                                     .velocityAtOnce = 5.0f,
                                                     .velocityAfterStep = 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rigidbody2DTest, SettingsGivenBeforeAwakeApplyWhenTheBodyIsMade) {
    Rigidbody2D* rb = nullptr;
    {
        // The inner block matters: its end closes the scope and lets the ball awake, so every
        // setter below runs before that and the steps after it.
        Scene::Construction scope(*scene_);
        rb = &ball("Ball", {0.0f, 0.0f});
        rb->setVelocity({3.0f, 0.0f});
        rb->setGravityScale(0.0f);
        rb->setMass(4.0f);
        rb->setLinearDrag(0.0f);
    }
    step(10);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
    // 10 steps x 0.02 s x 3 units a second = 0.6; drag or gravity left in place would spoil this
    // or the velocity checks.
    EXPECT_NEAR(rb->position().x, 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(rb->mass(), 4.0f);
}

TEST_F(Rigidbody2DTest, KinematicStoneHangsUntilSwitchedToDynamic) {
    Rigidbody2D* stone = nullptr;
    {
        Scene::Construction scope(*scene_);
        stone = &ball("Stone", {0.0f, 5.0f});
        // Set inside the scope, so the stone is kinematic from its first step and gravity never
        // gets to pull at it.
        stone->setBodyType(BodyType::Kinematic);
    }
    step(25);
    EXPECT_FLOAT_EQ(stone->position().y, 5.0f);

    stone->setBodyType(BodyType::Dynamic);
    step(25);
    // Half a second of falling: a gravity near 9.8 gives about -4.9, and the limit leaves some
    // room.
    EXPECT_LT(stone->velocity().y, -4.0f);
    EXPECT_LT(stone->transform().position().y, 4.0f);
    // Box2D gives a kinematic body no mass, so the switch to dynamic has to bring the mass back.
    EXPECT_FLOAT_EQ(stone->mass(), 1.0f);
}

TEST_F(Rigidbody2DTest, MovingTheTransformTeleportsTheBody) {
    Rigidbody2D& rb = ball("Ball", {0.0f, 0.0f});
    rb.setGravityScale(0.0f);
    // The body knows only x and y. The step must take those two from the transform and leave z = 1
    // alone when it writes the pose back.
    rb.transform().setPosition({7.0f, 2.0f, 1.0f});
    step();
    EXPECT_EQ(rb.position(), (Vec2{7.0f, 2.0f}));
    EXPECT_FLOAT_EQ(rb.transform().position().z, 1.0f);
}

// No step runs in this test, so both sides of the pose must be up to date as soon as the setter
// returns.
TEST_F(Rigidbody2DTest, SetPositionMovesBodyAndTransformAtOnce) {
    Rigidbody2D& rb = ball("Ball", {0.0f, 0.0f});
    rb.setVelocity({1.0f, 0.0f});
    rb.setPosition({3.0f, 4.0f});
    EXPECT_EQ(rb.position(), (Vec2{3.0f, 4.0f}));
    EXPECT_EQ(rb.transform().position().xy(), (Vec2{3.0f, 4.0f}));
    EXPECT_FLOAT_EQ(rb.velocity().x, 1.0f);  // a move keeps the velocity
}

TEST_F(Rigidbody2DTest, DeactivatedObjectStopsItsBodyUntilActiveAgain) {
    Rigidbody2D& rb = ball("Ball", {0.0f, 10.0f});
    rb.gameObject().setActive(false);
    step(10);
    // Ten steps with gravity on, yet the height is unchanged to float precision: the inactive body
    // takes no part in the simulation.
    EXPECT_FLOAT_EQ(rb.position().y, 10.0f);

    rb.gameObject().setActive(true);
    step(10);
    EXPECT_LT(rb.position().y, 10.0f);
}

TEST_F(Rigidbody2DTest, FrozenRotationKeepsTheBodyUpright) {
    // Turned by -20 degrees, the slope falls away to the right, which is why the left ball starts
    // one unit higher than the right one.
    box("Slope", {0.0f, 0.0f}, {20.0f, 1.0f}).transform().setRotation(-20.0f);
    Rigidbody2D& free = ball("Free", {-2.0f, 2.5f});
    Rigidbody2D& frozen = ball("Frozen", {2.0f, 1.5f});
    // Set after the ball has been made, so the body has to take it up during the steps that
    // follow.
    frozen.freezeRotation = true;
    step(50);
    EXPECT_NE(free.rotation(), 0.0f);
    EXPECT_FLOAT_EQ(frozen.rotation(), 0.0f);
    EXPECT_FLOAT_EQ(frozen.transform().rotation(), 0.0f);
}

TEST_F(Rigidbody2DTest, GravityFollowsThePhysicsSetting) {
    Physics2D::setGravity({0.0f, -20.0f});
    Rigidbody2D& rb = ball("Ball", {0.0f, 0.0f});
    step();
    // One step changes the velocity by gravity x 0.02, here -0.4.
    EXPECT_NEAR(rb.velocity().y, -20.0f * 0.02f, 1e-6f);
}

}  // namespace
}  // namespace physics_test
