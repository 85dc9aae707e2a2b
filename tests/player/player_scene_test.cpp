// The character on a level built in code, run headless: its setup, jumps,
// slides, the speed rule, spring launches and boosts, and its deaths.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core/game_manager.hpp"
#include "core/score.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/render/trail_renderer.hpp"
#include "player/player_script.hpp"
#include "player/player_script_control.hpp"
#include "support/game/test_level.hpp"

namespace velmora::test {
namespace {

// Builds short levels in code, lets the character run through them in fixed steps and checks its
// speed, state, sounds and effects on the way. A test opens a level, waits with runUntil for a
// moment such as a landing or a spring's sound, acts through control(), body() or jump(), and
// checks again a step or more later, because input and launches take effect as steps run. Expected
// speeds are worked out from force, mass and gravity, and ledges, springs and creatures are spaced
// so that the moment in question falls within the level.
constexpr float kGravity = 9.81f;
// The default jump: JumpForce / mass x one 0.02 s step.
constexpr float kJumpSpeed = 1040.0f / 2.5f * 0.02f;
// At this speed x = 4, where many levels here have a ledge or a spring, is about half a second
// from the start.
constexpr float kRunSpeed = 8.0f;

using CharacterTest = PlayerScene;

TEST_F(CharacterTest, SetupResetsTheRunSetsTheMultiplierAndHidesTheEffects) {
    // The file has to be there before open() for setup to read it. With 2 in its third field one
    // candy counts as three, as checked below.
    sandbox->writeFile("/upgrade.jv", "0;0;2;0");
    // Candies left over from before, which the setup has to bring back to zero.
    Score::Instance().AddCadies(7);
    open(
        [](TestLevel& l) {
            l.ground(-10, 20);
            l.player(0);
        },
        false);

    EXPECT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Idle);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), GameManager::kIdleTimeScale);
    EXPECT_EQ(Score::Instance().GetCurrentCandiesCount(), 0);
    // One candy added and three counted shows the multiplier at work.
    Score::Instance().AddCadies(1);
    EXPECT_EQ(Score::Instance().GetCurrentCandiesCount(), 3);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(engine::Time::vSyncCount(), 0);
    EXPECT_FALSE(player().getComponent<engine::TrailRenderer>()->enabled());
    for (const char* child : {kDyingParticles, kFloorParticles, kMagnetSystem, kShieldSystem}) {
        EXPECT_FALSE(player().findChild(child)->activeSelf()) << child;
    }
}

TEST_F(CharacterTest, RunsAtItsSpeedOnTheGround) {
    open([](TestLevel& l) {
        l.ground(-10, 40);
        l.player(0);
    });
    runFor(1.0f);
    EXPECT_TRUE(character().IsGrounded());
    EXPECT_FLOAT_EQ(velocity().x, kRunSpeed);
    EXPECT_NEAR(position().x, kRunSpeed, 0.5f);
    EXPECT_TRUE(animator().getBool("ground"));
    // On the ground the animator is given zero vertical speed.
    EXPECT_FLOAT_EQ(animator().getFloat("vSpeed"), 0.0f);
}

TEST_F(CharacterTest, WalkingOffALedgeLeavesExactlyOneAirJump) {
    open([](TestLevel& l) {
        l.ground(-10, 4);
        // The floor 30 lower leaves more than two seconds of fall, enough for both presses to come
        // in the air.
        l.ground(4, 80, -30);
        l.player(0);
    });
    // Gravity takes 0.196 off the speed per step, so -2 is reached after eleven steps in the air,
    // clearly past the ledge.
    ASSERT_TRUE(runUntil([&] { return velocity().y < -2.0f; }));
    EXPECT_FALSE(character().DoubleJumpUsed());

    jump();
    EXPECT_TRUE(character().DoubleJumpUsed());
    // The jump replaces the falling speed instead of adding to it: 8.32 less one step of gravity
    // is 8.12, with nothing lost to the fall of more than 2 before it.
    EXPECT_NEAR(velocity().y, kJumpSpeed - kGravity * kStep, 1e-3f);

    ASSERT_TRUE(runUntil([&] { return velocity().y < -2.0f; }));
    float before = velocity().y;
    jump();
    // The second press in the air is refused, so the character goes on falling faster.
    EXPECT_LT(velocity().y, before);
    // Walking off the ledge used no ground jump, and the air jump makes no sound.
    EXPECT_EQ(sounds("Jump"), 0);
}

TEST_F(CharacterTest, AGroundJumpSoundsAndTheAirJumpIsSilent) {
    open([](TestLevel& l) {
        l.ground(-10, 80);
        l.player(0);
    });
    frames(5);
    control().Jump();
    frames(1);
    EXPECT_EQ(sounds("Jump"), 1);
    // The second press must come after the character has left the ground, or it would not be an
    // air jump.
    ASSERT_TRUE(runUntil([&] { return !character().IsGrounded(); }));
    frames(5);
    control().Jump();
    frames(1);
    EXPECT_TRUE(character().DoubleJumpUsed());
    EXPECT_EQ(sounds("Jump"), 1);
    ASSERT_TRUE(runUntil([&] { return character().IsGrounded(); }, 300));
    // The air jump comes back as a step runs on the ground, so one more step is needed after the
    // landing.
    nextStep();
    EXPECT_FALSE(character().DoubleJumpUsed());
}

// Every jump starts from vertical rest, so each rises as high, whatever the
// body was doing when the jump came.
enum class JumpFrom { Ground, Falling, Rising };
// Indexed by the enumerator's value, so the two lists must keep the same order.
const char* const kJumpFromNames[] = {"Ground", "Falling", "Rising"};

class JumpRiseTest : public PlayerSceneWith<::testing::TestWithParam<JumpFrom>> {};

TEST_P(JumpRiseTest, EveryJumpRisesTheSameHeight) {
    open([](TestLevel& l) {
        l.ground(-10, 4);
        // The deep drop gives the falling case room to reach -8, about 0.8 s and 3.3 units down,
        // and still jump in the air.
        l.ground(4, 80, -40);
        l.player(0);
    });
    frames(3);
    switch (GetParam()) {
        case JumpFrom::Ground:
            break;
        case JumpFrom::Falling:
            ASSERT_TRUE(runUntil([&] { return velocity().y < -8.0f; }));
            break;
        case JumpFrom::Rising:
            control().Jump();
            // Caught on the way up with up to 5 left of 8.32, so the next press is the air jump.
            // If speeds added up, this case would rise far higher than the others.
            ASSERT_TRUE(runUntil([&] { return velocity().y > 0.0f && velocity().y < 5.0f; }));
            break;
    }
    // The launch speed of 8.32 gives 8.32 x 8.32 / 19.62 = 3.53, and stepwise gravity costs about
    // 0.08 of it, so the rise comes out near 3.44 in all three cases.
    float start = jump();
    float peak = position().y;
    while (velocity().y > 0.0f) {
        nextStep();
        peak = std::max(peak, position().y);
    }
    // v0^2 / 2g, less what the first step's gravity takes.
    EXPECT_NEAR(peak - start, 3.43f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(From, JumpRiseTest,
                         ::testing::Values(JumpFrom::Ground, JumpFrom::Falling, JumpFrom::Rising),
                         [](const auto& info) {
                             return std::string(kJumpFromNames[static_cast<int>(info.param)]);
                         });

TEST_F(CharacterTest, ASlideOnlyStartsOnTheGroundAndShowsOnlyThere) {
    open([](TestLevel& l) {
        // A jump lasts about 1.7 s and covers some 14 units, so the first landing comes well
        // before the step down at 30.
        l.ground(-10, 30);
        l.ground(30, 80, -1);
        l.player(0);
    });
    // Asked for in the air, the slide waits for the ground.
    control().Jump();
    ASSERT_TRUE(runUntil([&] { return position().y > 1.5f; }));
    // The slide is not released anywhere in this test, so the request stays on through the landing
    // and the later drop.
    control().Slide();
    frames(2);
    EXPECT_FALSE(character().IsSlide());
    ASSERT_TRUE(runUntil([&] { return character().IsGrounded(); }, 120));
    frames(2);
    EXPECT_TRUE(character().IsSlide());
    EXPECT_TRUE(animator().getBool("slide"));
    EXPECT_TRUE(player().findChild(kFloorParticles)->activeSelf());

    // Held over the step down it survives the flight, hidden, and shows again on landing.
    ASSERT_TRUE(runUntil([&] { return !character().IsGrounded(); }, 300));
    // The slide goes on as a state while its pose and floor particles are switched off, so
    // IsSlide() alone does not tell what is seen.
    EXPECT_TRUE(character().IsSlide());
    EXPECT_FALSE(animator().getBool("slide"));
    EXPECT_FALSE(player().findChild(kFloorParticles)->activeSelf());
    ASSERT_TRUE(runUntil([&] { return character().IsGrounded(); }, 120));
    nextStep();
    EXPECT_TRUE(animator().getBool("slide"));
}

TEST_F(CharacterTest, ReleasingTheSlideEndsItAtOnceEvenInTheAir) {
    open([](TestLevel& l) {
        l.ground(-10, 80);
        l.player(0);
    });
    control().Slide();
    frames(3);
    ASSERT_TRUE(character().IsSlide());
    // A jump does not end a slide: it is still on when the character has left the ground.
    control().Jump();
    ASSERT_TRUE(runUntil([&] { return !character().IsGrounded(); }));
    ASSERT_TRUE(character().IsSlide());
    control().EndSlide();
    frames(1);
    EXPECT_FALSE(character().IsSlide());
}

TEST_F(CharacterTest, TheRunSpeedIsRestoredOnTheGroundOnly) {
    open([](TestLevel& l) {
        l.ground(-10, 10);
        l.ground(10, 80, -40);
        l.player(0);
    });
    frames(3);
    // One push below the run speed and one above it: both are brought back to 8 within a frame.
    for (float pushed : {3.0f, 12.0f}) {
        body().setVelocity({pushed, 0.0f});
        frames(1);
        EXPECT_FLOAT_EQ(velocity().x, kRunSpeed) << pushed;
    }
    ASSERT_TRUE(runUntil([&] { return !character().IsGrounded(); }));
    // The vertical speed is kept so that the fall goes on as it was. The floor is 40 lower, so the
    // 30 frames that follow pass in the air.
    body().setVelocity({3.0f, velocity().y});
    frames(30);
    EXPECT_FLOAT_EQ(velocity().x, 3.0f);
}

TEST_F(CharacterTest, SpringBackRunsBackwardsUntilLanding) {
    open([](TestLevel& l) {
        // The ground reaches far to the left because the character flies backwards from the
        // spring.
        l.ground(-40, 80);
        l.spring(SpringKind::SpringBack, 4);
        l.player(0);
    });
    ASSERT_TRUE(runUntil([&] { return sounds("Spring") == 1; }));
    nextStep();
    EXPECT_FLOAT_EQ(velocity().x, -kRunSpeed);
    // Waits until the launch's lock is over and the character is in the air, so the loop below
    // watches the free flight and not the launch.
    ASSERT_TRUE(runUntil([&] { return !character().IsGrounded() && !character().IsSpringJump(); }));
    float x = position().x;
    // The predicate also does the checking: it tests the backward speed as it is called and stops
    // at the landing, before the run speed comes back.
    ASSERT_TRUE(runUntil([&] {
        if (character().IsGrounded()) {
            return true;
        }
        EXPECT_FLOAT_EQ(velocity().x, -kRunSpeed);
        return false;
    }));
    EXPECT_LT(position().x, x);
    frames(2);
    EXPECT_FLOAT_EQ(velocity().x, kRunSpeed);
}

TEST_F(CharacterTest, ABoostHoldsItsSpeedForTwoSecondsAndASecondBoostRestartsTheWait) {
    open([](TestLevel& l) {
        l.ground(-10, 200);
        l.spring(SpringKind::SpringRight, 4);
        l.spring(SpringKind::SpringRight, 20);
        l.player(0);
    });
    // Force over mass: 22 / 2.5 = 8.8 units per second on top of the run speed.
    constexpr float kBoost = 22.0f / 2.5f;
    ASSERT_TRUE(runUntil([&] { return sounds("Spring") == 1; }));
    double first = engine::Time::time();
    frames(2);
    EXPECT_NEAR(velocity().x, kRunSpeed + kBoost, 1e-3f);
    EXPECT_TRUE(character().IsSpringSpeedUp());
    EXPECT_TRUE(player().getComponent<engine::TrailRenderer>()->enabled());

    // At 16.8 units per second the 16 units between the springs take about a second, so the second
    // boost comes while the first is still on.
    ASSERT_TRUE(runUntil([&] { return sounds("Spring") == 2; }));
    double second = engine::Time::time();
    frames(2);
    // Boosts add up: 8 + 2 x 8.8 = 25.6.
    EXPECT_NEAR(velocity().x, kRunSpeed + 2.0f * kBoost, 1e-3f);
    // Past the first boost's two seconds but not the second's: had the first wait not been
    // restarted, the speed would have dropped here.
    ASSERT_TRUE(runUntil([&] { return engine::Time::time() > first + 2.1; }));
    EXPECT_NEAR(velocity().x, kRunSpeed + 2.0f * kBoost, 1e-3f);
    ASSERT_TRUE(runUntil([&] { return engine::Time::time() > second + 2.05; }));
    EXPECT_FALSE(character().IsSpringSpeedUp());
    EXPECT_FLOAT_EQ(velocity().x, kRunSpeed);
}

TEST_F(CharacterTest, TheEndOfABoostStopsADeadCharacterCompletely) {
    open([](TestLevel& l) {
        l.ground(-10, 200);
        l.spring(SpringKind::SpringRight, 4);
        // From the spring to the creature is 8 units, about half a second at boosted speed, so the
        // death falls within the boost.
        l.creature("EnemyTeren", {12.0f, 0.5f, 0.0f});
        l.player(0);
    });
    ASSERT_TRUE(runUntil([&] { return character().IsDead(); }));
    ASSERT_TRUE(runUntil([&] { return !character().IsSpringSpeedUp(); }, 200));
    // The end of a boost brings a living character back to the run speed; a dead one must be left
    // standing.
    EXPECT_EQ(velocity().x, 0.0f);
}

TEST_F(CharacterTest, ASecondSpringWithinATenthOfASecondIsIgnored) {
    open([](TestLevel& l) {
        l.ground(-10, 80);
        // The springs are 0.6 apart, which takes 0.075 s at run speed, so the second is met inside
        // the tenth of a second.
        l.spring(SpringKind::Spring, 4);
        // Right in the path of the rise from the first spring.
        l.spring(SpringKind::SpringUp2, 4.6f, 1.5f);
        l.player(0);
    });
    // The second spring sounds although it gives no launch, so the count of two proves it was
    // touched.
    ASSERT_TRUE(runUntil([&] { return sounds("Spring") == 2; }));
    EXPECT_TRUE(character().IsSpringJump());
    float peak = position().y;
    // The second condition gets the loop past its start, where the peak equals the present height;
    // it ends once the character has stopped rising and is below the peak.
    while (velocity().y > 0.0f || peak == position().y) {
        nextStep();
        peak = std::max(peak, position().y);
    }
    // The first spring's launch alone: 17.6 units per second from the spring's top.
    EXPECT_NEAR(peak, kSpringHeight + 17.6f * 17.6f / (2.0f * kGravity), 0.5f);
}

TEST_F(CharacterTest, ASpringLaunchLeavesNoAirJump) {
    open([](TestLevel& l) {
        l.ground(-10, 80);
        l.spring(SpringKind::Spring, 4);
        l.player(0);
    });
    ASSERT_TRUE(runUntil([&] { return sounds("Spring") == 1; }));
    // Past the launch's lock, high in the air.
    runFor(PlayerScript::kSpringJumpLockSeconds + 0.1f);
    ASSERT_FALSE(character().IsSpringJump());
    ASSERT_FALSE(character().IsGrounded());
    // The air jump counts as used although no jump was made.
    EXPECT_TRUE(character().DoubleJumpUsed());

    const float before = velocity().y;
    // jump() may run more than one step, so the steps are counted and gravity is taken off for
    // exactly that many.
    const std::int64_t from = engine::Time::fixedStepCount();
    jump();
    const auto steps = static_cast<float>(engine::Time::fixedStepCount() - from);
    EXPECT_NEAR(velocity().y, before - kGravity * kStep * steps, 1e-3f)
        << "the jump was refused: only gravity slowed the rise";

    // Back on the ground the air jump is there again.
    ASSERT_TRUE(runUntil([&] { return character().IsGrounded(); }, 600));
    nextStep();
    EXPECT_FALSE(character().DoubleJumpUsed());
}

// What launches the character: a spring under it, or a creature stomped
// from above (the stomp is a launch too).
struct LaunchCase {
    const char* name;
    bool stomp;
};

class LaunchLockTest : public PlayerSceneWith<::testing::TestWithParam<LaunchCase>> {
  protected:
    // The jump asked for now is refused: only gravity changes the speed, and
    // the press spends no air jump.
    void expectRefusedJump(const char* when) {
        const float before = velocity().y;
        // Compared with the value before the press, so the check holds whether the air jump was
        // already gone or not.
        const bool airJumpGone = character().DoubleJumpUsed();
        const std::int64_t from = engine::Time::fixedStepCount();
        jump();
        const auto steps = static_cast<float>(engine::Time::fixedStepCount() - from);
        EXPECT_NEAR(velocity().y, before - kGravity * kStep * steps, 1e-3f)
            << when << ": only gravity changed the speed";
        EXPECT_EQ(character().DoubleJumpUsed(), airJumpGone) << when;
    }
};

// A jump pressed within the tenth of a second after a launch is refused and
// spends no air jump: the launch alone sends the character up, and the rest
// of the flight has no air jump either. Right after a spring's launch the
// ground probe still touched the ground the spring stands on, so such a
// press was taken as a jump from the ground and cut the launch short.
TEST_P(LaunchLockTest, AJumpRightAfterALaunchIsRefusedAndGivesNoAirJump) {
    const bool stomp = GetParam().stomp;
    open([stomp](TestLevel& l) {
        l.ground(-10, 80);
        if (stomp) {
            // The creature stands at the character's own x, so the drop from height 3 comes down
            // on it.
            l.creature("Enemy", {0.0f, 0.5f, 0.0f});
            l.player(0, 3.0f);  // dropped onto the creature
        } else {
            l.spring(SpringKind::Spring, 4);
            l.player(0);
        }
    });
    ASSERT_TRUE(runUntil([&] { return character().IsSpringJump(); }, 200));
    nextStep();  // the launch's push is in the speed from here on
    ASSERT_TRUE(character().IsSpringJump());
    expectRefusedJump("within the launch's tenth of a second");
    EXPECT_TRUE(character().IsSpringJump()) << "the press came inside the lock";

    // Some of the lock has already passed, so waiting its full length takes the character beyond
    // it, still in the air.
    runFor(PlayerScript::kSpringJumpLockSeconds);
    ASSERT_FALSE(character().IsSpringJump());
    ASSERT_FALSE(character().IsGrounded());
    EXPECT_TRUE(character().DoubleJumpUsed()) << "the launch leaves no air jump";
    expectRefusedJump("later in the same flight");
}

INSTANTIATE_TEST_SUITE_P(By, LaunchLockTest,
                         ::testing::Values(LaunchCase{"Spring", false}, LaunchCase{"Stomp", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, OnTheGroundTheBoostTrailFadesByEightTenthsASecond) {
    open([](TestLevel& l) {
        l.ground(-10, 400);
        l.spring(SpringKind::SpringRight, 4);
        l.player(0);
    });
    ASSERT_TRUE(runUntil([&] { return sounds("Spring") == 1; }));
    nextStep();
    const engine::TrailRenderer& trail = *player().getComponent<engine::TrailRenderer>();
    ASSERT_TRUE(trail.enabled());
    ASSERT_TRUE(character().IsGrounded());
    // A copy, since trail refers to the live component and its time goes on falling.
    const float start = trail.time;
    EXPECT_GT(start, 0.9f);

    const std::int64_t from = engine::Time::fixedStepCount();
    runFor(0.5f);
    ASSERT_TRUE(character().IsGrounded());
    const auto steps = static_cast<float>(engine::Time::fixedStepCount() - from);
    // Half a second at 0.8 per second takes off 0.4.
    EXPECT_NEAR(start - trail.time, PlayerScript::kTrailFadePerSecond * kStep * steps, 1e-4f);
    // Pins the rate itself; the check above uses the same constant and would pass with any value.
    EXPECT_FLOAT_EQ(PlayerScript::kTrailFadePerSecond, 0.8f);

    // Without a stop at zero, the 1.5 s in all would take off 1.2 and leave a trail that began
    // near 1 below zero.
    runFor(1.0f);
    EXPECT_EQ(trail.time, 0.0f) << "it fades to nothing and no further";
}

TEST_F(CharacterTest, InTheAirTheAnimatorFollowsTheVerticalSpeed) {
    open([](TestLevel& l) {
        l.ground(-10, 80);
        l.player(0);
    });
    frames(5);
    jump();
    ASSERT_TRUE(runUntil([&] { return !character().IsGrounded(); }));
    // The counts show that both halves of the flight were checked; a loop that ended at once would
    // otherwise pass.
    int rising = 0;
    int falling = 0;
    // A jump lasts about 85 steps, so the limit of 200 just keeps a character that fails to land
    // from running on for ever.
    for (int i = 0; i < 200 && !character().IsGrounded(); ++i) {
        // Read before the step moved the body on: one step of gravity behind.
        const float vSpeed = animator().getFloat("vSpeed");
        EXPECT_NEAR(vSpeed, velocity().y + kGravity * kStep, 1e-3f) << "step " << i;
        (vSpeed > 0.0f ? rising : falling) += 1;
        nextStep();
    }
    EXPECT_GT(rising, 5);
    EXPECT_GT(falling, 5);
    EXPECT_FLOAT_EQ(animator().getFloat("vSpeed"), 0.0f) << "landed";
}

TEST_F(CharacterTest, TheLandingDustShowsOncePerLanding) {
    open([](TestLevel& l) {
        l.ground(-10, 80);
        l.player(0);
    });
    // Copies on show; a put-away copy waits, inactive, for the next landing.
    auto dust = [] {
        int n = 0;
        for (const auto& o : engine::Scenes::active().objects()) {
            // Copies that are inactive or already destroyed may still be in the scene's list, so
            // neither is counted.
            n += o->name() == "EffectHitGround" && !o->destroyed() && o->activeSelf() ? 1 : 0;
        }
        return n;
    };
    nextStep();
    // The start counts as a landing: the character comes down on the ground in the first step.
    EXPECT_EQ(dust(), 1);
    runFor(1.0f);
    EXPECT_EQ(dust(), 0);
    control().Jump();
    ASSERT_TRUE(runUntil([&] { return !character().IsGrounded(); }));
    ASSERT_TRUE(runUntil([&] { return character().IsGrounded(); }));
    EXPECT_EQ(dust(), 1);
    engine::GameObject* shown = engine::Scenes::active().find("EffectHitGround");
    // At the feet: the bottom of the character's circle.
    EXPECT_NEAR(shown->transform().position().y, position().y - 0.5f, 0.2f);
    runFor(1.0f);
    EXPECT_EQ(dust(), 0);
}

// Falls out of the level and crushes against a ceiling are reported every
// physics step; the death itself runs once.
enum class Fatal { Fall, Ceiling, CeilingWhileSliding };
// Same order as the enumerators, which index it.
const char* const kFatalNames[] = {"Fall", "Ceiling", "CeilingWhileSliding"};

class FatalTest : public PlayerSceneWith<::testing::TestWithParam<Fatal>> {};

TEST_P(FatalTest, KillsOnce) {
    const Fatal fatal = GetParam();
    open([fatal](TestLevel& l) {
        // For the fall the ground ends at 4 with nothing below it; the ceiling cases need ground
        // running on under the ceiling.
        l.ground(-10, fatal == Fatal::Fall ? 4.0f : 80.0f);
        if (fatal != Fatal::Fall) {
            l.ceiling(5, 20, 1.15f);
        }
        l.player(0);
    });
    if (fatal == Fatal::CeilingWhileSliding) {
        // Asked for at the start, so the slide is on before the ceiling begins at 5. It does not
        // save the character.
        control().Slide();
    }
    ASSERT_TRUE(runUntil([&] { return character().IsDead(); }, 400));
    if (fatal == Fatal::Fall) {
        EXPECT_LT(position().y, -20.0f);
    }
    // Long enough for the failure sound, which comes after the death, and for many more reports of
    // the same cause, none of which may add to the counts.
    runFor(3.0f);
    EXPECT_EQ(announced(GameStatus::Dead), 1);
    EXPECT_EQ(sounds("Contact"), 1);
    EXPECT_EQ(sounds("Failed"), 1);
}

INSTANTIATE_TEST_SUITE_P(By, FatalTest,
                         ::testing::Values(Fatal::Fall, Fatal::Ceiling, Fatal::CeilingWhileSliding),
                         [](const auto& info) {
                             return std::string(kFatalNames[static_cast<int>(info.param)]);
                         });

TEST_F(CharacterTest, DeathHopsPutsOnTheDeadMaterialAndPlaysTheFailLater) {
    open([](TestLevel& l) {
        l.ground(-10, 80);
        l.creature("EnemyTeren", {5.0f, 0.5f, 0.0f});
        l.player(0);
    });
    ASSERT_TRUE(runUntil([&] { return character().IsDead(); }));
    nextStep();
    // The death hop starts at half the jump speed: 4.16 less one step of gravity is 3.96.
    EXPECT_NEAR(velocity().y, kJumpSpeed * 0.5f - kGravity * kStep, 1e-3f);
    EXPECT_EQ(velocity().x, 0.0f);
    EXPECT_EQ(player().getComponent<engine::CircleCollider2D>()->sharedMaterial()->name,
              "PlayerDead");
    EXPECT_TRUE(player().findChild(kDyingParticles)->activeSelf());
    EXPECT_TRUE(animator().getBool("dead"));
    EXPECT_FALSE(animator().getBool("dead_blesk_status"));
    EXPECT_EQ(sounds("Contact"), 1);

    // Input is ignored from now on, and the animation keeps the pose of the death.
    ASSERT_TRUE(runUntil([&] { return !character().IsGrounded(); }));
    // The character is in the air by now, so a true here shows that the animator is no longer
    // updated.
    EXPECT_TRUE(animator().getBool("ground"));
    control().Jump();
    frames(1);
    EXPECT_EQ(sounds("Jump"), 0);

    runFor(2.0f);
    EXPECT_EQ(sounds("Failed"), 1);
    EXPECT_EQ(engine::AudioDevice::history().back().kind, engine::PlayKind::Main);
}

TEST_F(CharacterTest, TheAurasFollowThePowerUps) {
    open([](TestLevel& l) {
        l.ground(-10, 80);
        l.player(0);
    });
    GameManager& game = GameManager::Instance();
    // Read right after the calls with no frame run between, so the auras have to switch within the
    // call itself.
    auto auras = [&] {
        return std::pair{player().findChild(kMagnetSystem)->activeSelf(),
                         player().findChild(kShieldSystem)->activeSelf()};
    };
    game.ActiveMagnet();
    EXPECT_EQ(auras(), std::pair(true, false));
    game.ActiveShield();
    // The shield puts the magnet's aura out, but a magnet taken after the shield leaves both on,
    // so the order of the calls matters.
    EXPECT_EQ(auras(), std::pair(false, true));
    game.ActiveMagnet();
    EXPECT_EQ(auras(), std::pair(true, true));
    game.DeactiveMod();
    EXPECT_EQ(auras(), std::pair(false, false));
}

}  // namespace
}  // namespace velmora::test
