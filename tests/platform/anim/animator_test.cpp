// The animator on the kinds of objects the game animates: rollers, springs,
// bombs, moving platforms and the player's states.
#include "platform/anim/animator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.hpp"
#include "platform/anim/animator_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationClipRef;
using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::Engine;
using engine::GameObject;
using engine::Scene;

// Turns seconds into headless frames; the timings below hold only while a headless frame lasts
// 1/60 s.
constexpr int kFramesPerSecond = 60;

// Builds a clip and lets the callback add its tracks before the clip is handed out. The callback
// must not be empty, as calling an empty std::function throws.
AnimationClipRef makeClip(std::string name, float length, bool loop,
                          std::function<void(AnimationClip&)> tracks) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    tracks(*clip);
    return clip;
}

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override { engine_ = &Engine::instance(); }

    // One object carrying an animator with `controller`; `extra` adds children.
    Animator& spawn(engine::AnimatorControllerRef controller,
                    const std::function<void(GameObject&)>& extra = {}) {
        // Set inside the callback and returned by reference afterwards. The animator belongs to
        // the scene, so the reference is good only until another scene replaces it. The extra
        // setup runs before the animator is added, so that children and starting scale or position
        // are already there when it arrives.
        Animator* animator = nullptr;
        engine_->scenes().openNow("Test", 1, [&](Scene& s) {
            GameObject& obj = s.createObject("Thing");
            if (extra) {
                extra(obj);
            }
            animator = &obj.addComponent<Animator>(std::move(controller));
        });
        return *animator;
    }
    // Rounds to the nearest whole frame, so 0.05 s is 3 frames.
    void seconds(float s) {
        engine_->runHeadlessFrames(static_cast<int>(s * kFramesPerSecond + 0.5f));
    }

    Engine* engine_ = nullptr;
};

TEST_F(AnimatorTest, RollerRollsWhileEnabledAndHoldsItsPoseWhileDisabled) {
    auto roll = makeClip("Roll", 1.0f, true, [](AnimationClip& c) {
        c.addTrack("", AnimatedProperty::Rotation, {{0.0f, 0.0f}, {1.0f, -360.0f}});
    });
    Animator& anim = spawn(AnimatorController::single(roll));
    // Disabled before the first frame, so not even the pose at time zero is applied by the clip.
    anim.setEnabled(false);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(anim.transform().localRotation(), 0.0f);

    anim.setEnabled(true);
    seconds(0.25f);
    float rolled = anim.transform().localRotation();
    // A quarter of a turn is about -90 degrees; the limit of -45 leaves room for a frame or so
    // lost at the start.
    EXPECT_LT(rolled, -45.0f);
    float time = anim.stateTime();

    anim.setEnabled(false);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(anim.transform().localRotation(), rolled);
    EXPECT_FLOAT_EQ(anim.stateTime(), time);

    // Enabled again it carries on from where it stood, and keeps looping.
    anim.setEnabled(true);
    // The state's time is not wrapped: 0.25 s and another 1.0 s take it past the clip's length.
    // The rotation still stays between -360 and 0, because only the position within the clip
    // wraps.
    seconds(1.0f);
    EXPECT_GT(anim.stateTime(), 1.0f);
    EXPECT_GE(anim.transform().localRotation(), -360.0f);
    EXPECT_LE(anim.transform().localRotation(), 0.0f);
}

TEST_F(AnimatorTest, SpringSquashesOnJumpAndReturns) {
    auto squash = makeClip("Squash", 0.3f, false, [](AnimationClip& c) {
        // The final true makes the keys relative to the object's own scale, so the key of 0.5 on a
        // height of 2 gives 1.
        c.addTrack("", AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.1f, 0.5f}, {0.3f, 1.0f}}, true);
    });
    auto controller = std::make_shared<AnimatorController>();
    // Idle has no clip and leaves the object as it is. The way back from Squash has no condition,
    // only the 1.0f, and is taken once the clip has played through.
    controller->addState("Idle")
        .addState("Squash", squash)
        .addTransition("Idle", "Squash", {AnimatorCondition::trigger("Jump")})
        .addTransition("Squash", "Idle", {}, 1.0f);
    Animator& anim = spawn(controller, [](GameObject& o) {
        o.transform().setLocalScale({2, 2, 1});
    });
    seconds(0.2f);
    EXPECT_EQ(anim.currentState(), "Idle");

    anim.setTrigger("Jump");
    float lowest = 2.0f;
    // Twelve frames are 0.2 s, which is past the lowest key at 0.1 s but before the end at 0.3 s.
    // The state must therefore still be Squash after the loop.
    for (int i = 0; i < 12; ++i) {
        engine_->runHeadlessFrames(1);
        lowest = std::min(lowest, anim.transform().localScale().y);
    }
    EXPECT_EQ(anim.currentState(), "Squash");
    EXPECT_NEAR(lowest, 1.0f, 0.15f);         // half its own height of 2
    EXPECT_FALSE(anim.isTriggerSet("Jump"));  // taken by the transition
    // The count of firings outlives the trigger itself, which the transition has already cleared.
    EXPECT_EQ(anim.triggerCount("Jump"), 1);

    // Well past the end of the clip, the object must be back at exactly its own height, with
    // nothing left over from the squash.
    seconds(0.5f);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_FLOAT_EQ(anim.transform().localScale().y, 2.0f);

    // It squashes again on the next jump.
    anim.setTrigger("Jump");
    seconds(0.1f);
    EXPECT_EQ(anim.currentState(), "Squash");
    EXPECT_EQ(anim.triggerCount("Jump"), 2);
}

TEST_F(AnimatorTest, BombGoesOffOnActiveGrowingAndShowingItsExplosion) {
    // Both scale tracks are relative, while the third names a child: an empty path means the
    // animator's own object, and "Explosion" the child of that name. Its single key switches the
    // child on from the start of the state.
    auto boom = makeClip("Boom", 0.3f, false, [](AnimationClip& c) {
        c.addTrack("", AnimatedProperty::ScaleX, {{0.0f, 1.0f}, {0.3f, 3.0f}}, true);
        c.addTrack("", AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.3f, 3.0f}}, true);
        c.addTrack("Explosion", AnimatedProperty::Active, {{0.0f, 1.0f}});
    });
    auto controller = std::make_shared<AnimatorController>();
    // No transition leads out of Boom, so the bomb stays in the last pose of its clip.
    controller->addState("Armed")
        .addState("Boom", boom)
        .addTransition("Armed", "Boom", {AnimatorCondition::trigger("Active")});
    GameObject* explosion = nullptr;
    // The child starts inactive, so that only the clip can have switched it on.
    Animator& anim = spawn(controller, [&](GameObject& o) {
        o.transform().setLocalScale({0.5f, 0.5f, 1.0f});
        explosion = &o.scene().createObject("Explosion", &o);
        explosion->setActive(false);
    });
    seconds(0.5f);
    EXPECT_FALSE(explosion->activeSelf());

    anim.setTrigger("Active");
    // Longer than the 0.3 s clip, so the last keys hold: 0.5 times 3 is 1.5 on both axes.
    seconds(0.5f);
    EXPECT_TRUE(explosion->activeSelf());
    EXPECT_FLOAT_EQ(anim.transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(anim.transform().localScale().y, 1.5f);
}

TEST_F(AnimatorTest, PlatformMovesBackAndForthAboutItsPlaceWhileEnabled) {
    // For a position, relative keys are added to the object's own place: from x = 10 the platform
    // goes out to 13 and comes back.
    auto swing = makeClip("Swing", 2.0f, true, [](AnimationClip& c) {
        c.addTrack("", AnimatedProperty::PositionX, {{0.0f, 0.0f}, {1.0f, 3.0f}, {2.0f, 0.0f}},
                   true);
    });
    Animator& anim = spawn(AnimatorController::single(swing), [](GameObject& o) {
        o.transform().setLocalPosition({10, 4, 0});
    });
    anim.setEnabled(false);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(anim.transform().localPosition().x, 10.0f);

    anim.setEnabled(true);
    float lowest = 100.0f;
    float highest = -100.0f;
    // Covers 240 frames, two full swings of two seconds. The two limits start far outside the
    // range, so the first frame replaces both.
    for (int i = 0; i < 4 * kFramesPerSecond; ++i) {
        engine_->runHeadlessFrames(1);
        lowest = std::min(lowest, anim.transform().localPosition().x);
        highest = std::max(highest, anim.transform().localPosition().x);
    }
    // At 3 units a second the platform moves 0.05 a frame, so the tolerance allows for a turning
    // point that falls between two frames.
    EXPECT_NEAR(lowest, 10.0f, 0.1f);
    EXPECT_NEAR(highest, 13.0f, 0.1f);
    // No track touches y, and it must keep the value the object was placed with.
    EXPECT_FLOAT_EQ(anim.transform().localPosition().y, 4.0f);
}

TEST_F(AnimatorTest, TriggerFiredWhileDisabledIsTakenOnceEnabled) {
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("Idle").addState("Fire").addTransition(
        "Idle", "Fire", {AnimatorCondition::trigger("run")});
    Animator& anim = spawn(controller);
    // Lets the animator enter Idle before it is switched off.
    engine_->runHeadlessFrames(1);
    anim.setEnabled(false);
    // A disabled animator still records the trigger but takes no transition. The firing waits for
    // the first enabled frame, which uses it up.
    anim.setTrigger("run");
    seconds(0.5f);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_TRUE(anim.isTriggerSet("run"));

    anim.setEnabled(true);
    engine_->runHeadlessFrames(1);
    EXPECT_EQ(anim.currentState(), "Fire");
    EXPECT_FALSE(anim.isTriggerSet("run"));
}

TEST_F(AnimatorTest, ResetTriggerWithdrawsAFiringButKeepsItsCount) {
    // Works without a controller too: the parameters are stored all the same, and the current
    // state is an empty name.
    Animator& anim = spawn(nullptr);
    anim.setTrigger("Puk");
    anim.resetTrigger("Puk");
    EXPECT_FALSE(anim.isTriggerSet("Puk"));
    // Counts how often the trigger was fired, whether or not a transition ever took it.
    EXPECT_EQ(anim.triggerCount("Puk"), 1);
    // Parameters never written read as their defaults.
    EXPECT_FALSE(anim.getBool("nothing"));
    EXPECT_EQ(anim.getFloat("nothing"), 0.0f);
    EXPECT_EQ(anim.triggerCount("nothing"), 0);
    EXPECT_EQ(anim.currentState(), "");
}

// --- the player's states, picked by the parameters its controller writes ---

engine::AnimatorControllerRef playerController() {
    using C = AnimatorCondition;
    auto c = std::make_shared<AnimatorController>();
    // Starts in run, the first state added. The two deaths can be reached from any state, so they
    // need no transition of their own from jump, fall or slide. A slide ends only by way of run,
    // which then picks jump or fall if the ground is gone.
    c->addState("run")
        .addState("jump")
        .addState("fall")
        .addState("slide")
        .addState("dead")
        .addState("deadBlesk")
        .addAnyStateTransition("deadBlesk", {C::trigger("dead_blesk")})
        .addAnyStateTransition("dead", {C::boolIs("dead", true)})
        .addTransition("run", "slide", {C::boolIs("slide", true)})
        .addTransition("run", "jump", {C::boolIs("ground", false), C::greater("vSpeed", 0.0f)})
        .addTransition("run", "fall", {C::boolIs("ground", false), C::less("vSpeed", 0.0f)})
        .addTransition("slide", "run", {C::boolIs("slide", false)})
        .addTransition("jump", "fall", {C::less("vSpeed", 0.0f)})
        .addTransition("jump", "run", {C::boolIs("ground", true)})
        .addTransition("fall", "run", {C::boolIs("ground", true)});
    return c;
}

// One set of parameters and the state it must lead to. Cases give only what differs: a case that
// leaves out ground is in the air.
struct PlayerCase {
    const char* name;
    bool ground = false;
    float vSpeed;
    bool slide = false;
    bool dead = false;
    bool blesk = false;  // "dead_blesk_status" set and "dead_blesk" fired
    const char* state;
};

class PlayerStateTest : public AnimatorTest, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(PlayerStateTest, ParametersPickTheState) {
    const PlayerCase& c = GetParam();
    Animator& anim = spawn(playerController());
    // Written before the first frame, so that run has no reason to leave. Each case then starts
    // from the same known state, and the ASSERT ends the test if it does not.
    anim.setBool("ground", true);
    seconds(0.1f);
    ASSERT_EQ(anim.currentState(), "run");

    anim.setBool("ground", c.ground);
    anim.setFloat("vSpeed", c.vSpeed);
    anim.setBool("slide", c.slide);
    anim.setBool("dead", c.dead);
    // The trigger is what selects deadBlesk. It is fired once and used up, so the state has to
    // hold afterwards without it.
    if (c.blesk) {
        anim.setBool("dead_blesk_status", true);
        anim.setTrigger("dead_blesk");
    }
    seconds(0.1f);
    EXPECT_EQ(anim.currentState(), c.state);
    // The chosen state holds: nothing restarts it while its parameters stay.
    float time = anim.stateTime();
    // Checking the name alone would miss a restart, which would set the time back. This matters
    // for dead: its flag stays true, so the condition of its any-state transition is still met on
    // every later frame.
    seconds(0.1f);
    EXPECT_EQ(anim.currentState(), c.state);
    EXPECT_GT(anim.stateTime(), time);
}

// Several cases satisfy more than one transition. DeadInTheAir also meets the conditions for fall,
// and LightningWhileSliding those for slide, yet both must end in the death state.
INSTANTIATE_TEST_SUITE_P(
    Player, PlayerStateTest,
    ::testing::Values(
        PlayerCase{.name = "OnTheGround", .ground = true, .vSpeed = 0.0f, .state = "run"},
        PlayerCase{.name = "Rising", .vSpeed = 5.0f, .state = "jump"},
        PlayerCase{.name = "Falling", .vSpeed = -5.0f, .state = "fall"},
        PlayerCase{
            .name = "Sliding", .ground = true, .vSpeed = 0.0f, .slide = true, .state = "slide"},
        PlayerCase{.name = "DeadOnTheGround",
                   .ground = true,
                   .vSpeed = 0.0f,
                   .dead = true,
                   .state = "dead"},
        PlayerCase{.name = "DeadInTheAir", .vSpeed = -5.0f, .dead = true, .state = "dead"},
        PlayerCase{.name = "Lightning",
                   .ground = true,
                   .vSpeed = 0.0f,
                   .blesk = true,
                   .state = "deadBlesk"},
        PlayerCase{.name = "LightningWhileSliding",
                   .ground = true,
                   .vSpeed = 0.0f,
                   .slide = true,
                   .blesk = true,
                   .state = "deadBlesk"}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes through one jump in a single scene, so each step starts from the state the previous one
// left, unlike the cases above, which all start from run.
TEST_F(AnimatorTest, PlayerRisesThenFallsThenLands) {
    Animator& anim = spawn(playerController());
    anim.setBool("ground", true);
    seconds(0.1f);
    struct Step {
        bool ground = false;
        float vSpeed;
        const char* state;
    };
    // Leaving the ground at speed 6 takes run to jump, a speed of -2 takes jump to fall, and
    // touching the ground takes fall back to run. Each step gets three frames.
    for (Step s :
         {Step{false, 6.0f, "jump"}, Step{false, -2.0f, "fall"}, Step{true, 0.0f, "run"}}) {
        anim.setBool("ground", s.ground);
        anim.setFloat("vSpeed", s.vSpeed);
        seconds(0.05f);
        EXPECT_EQ(anim.currentState(), s.state);
    }
}

}  // namespace
