// Game time, the time scale, delayed calls by name and routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene.hpp"

namespace {

using engine::Component;
using engine::Engine;
using engine::Routine;
using engine::Time;

// Has no hooks of its own. Delayed calls and routines belong to a component, and this is the
// plainest one that can own them.
class Host : public Component {};

class TimingTest : public ::testing::Test {
  protected:
    // Each test gets a new scene. The builder runs inside openNow, so host_ is set on return; the
    // scene owns the component, and host_ is valid only as long as its object is.
    void SetUp() override {
        engine_ = &Engine::instance();
        engine_->scenes().openNow("T", 1, [this](engine::Scene& s) {
            host_ = &s.createObject("host").addComponent<Host>();
        });
    }
    void frames(int n) { engine_->runHeadlessFrames(n); }
    Engine* engine_ = nullptr;
    Host* host_ = nullptr;
};

TEST_F(TimingTest, DelayedCallRunsOnceWhenItsGameTimeHasCome) {
    int calls = 0;
    host_->invoke("later", 0.5f, [&] { ++calls; });
    // 29 frames are 0.483 s, and two more make 0.517 s. The call due at 0.5 s falls between the
    // checks, clear of rounding in the 30th frame.
    frames(29);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(host_->isInvoking("later"));
    frames(2);
    EXPECT_EQ(calls, 1);
    frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimingTest, CancelByNameWithdrawsEveryPendingCallOfThatNameOnly) {
    std::vector<std::string> ran;
    host_->invoke("a", 0.1f, [&] { ran.push_back("a1"); });
    host_->invoke("a", 0.2f, [&] { ran.push_back("a2"); });
    host_->invoke("b", 0.1f, [&] { ran.push_back("b"); });
    host_->cancelInvoke("a");
    // 30 frames are 0.5 s, longer than the longest delay of 0.2 s, so a call that had survived the
    // cancel would have run.
    frames(30);
    EXPECT_EQ(ran, (std::vector<std::string>{"b"}));
}

TEST_F(TimingTest, CallsRunInOrderOfDueTimeThenOfScheduling) {
    std::vector<int> ran;
    // Scheduled first but due last. The other two are due at the same time, so the order of
    // scheduling decides between them.
    host_->invoke("x", 0.2f, [&] { ran.push_back(3); });
    host_->invoke("y", 0.1f, [&] { ran.push_back(1); });
    host_->invoke("z", 0.1f, [&] { ran.push_back(2); });
    frames(30);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// The time scale slows everything that waits in game time. At 1e-11 the
// level stands nearly still, but game time still moves.
struct ScaleCase {
    float scale;
    int framesToWait;  // frames of 1/60 s after which a 1 s game-time wait ends
};

// Inherits the scene and host from TimingTest and adds only the parameter.
class TimeScaleTest : public TimingTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, DelaysRoutinesAndFixedStepsRunInScaledTime) {
    const ScaleCase c = GetParam();
    Time::setTimeScale(c.scale);
    bool called = false;
    bool resumed = false;
    host_->invoke("wait", 1.0f, [&] { called = true; });
    // The flag is a parameter and not a capture because the routine outlives this temporary
    // lambda. A coroutine keeps its parameters in its own frame, while captures stay in the lambda
    // object, which is gone after this statement.
    host_->startRoutine([](bool& flag) -> Routine {
        co_await engine::WaitForSeconds(1.0f);
        flag = true;
    }(resumed));
    std::int64_t stepsBefore = Time::fixedStepCount();
    // Stops two frames short of the expected end and then goes one past it, so the exact frame in
    // which the wait ends doesn't matter.
    frames(c.framesToWait - 2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(resumed);
    frames(3);
    EXPECT_TRUE(called);
    EXPECT_TRUE(resumed);
    EXPECT_GT(Time::time(), 0.0);
    // Real seconds times the scale, divided by the step. At scale 2 that is 31 / 60 * 2 / 0.02 =
    // 51.7, and the whole steps taken may differ from it by up to one.
    double expectedSteps = (c.framesToWait + 1) / 60.0 * c.scale / 0.02;
    EXPECT_NEAR(static_cast<double>(Time::fixedStepCount() - stepsBefore), expectedSteps, 1.0);
}

// The wait is 60 frames divided by the scale: at 0.5 each frame adds 1/120 s of game time, so 1 s
// takes 120 frames.
INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 60}, ScaleCase{0.5f, 120},
                                           ScaleCase{2.0f, 30}));

TEST_F(TimingTest, TinyScaleStandsNearlyStillButIsNeverZero) {
    Time::setTimeScale(1e-11f);
    // 600 frames are 10 s of real time, or 1e-10 s of game time: above zero, and far below the
    // 0.02 s of a step.
    frames(600);
    EXPECT_GT(Time::time(), 0.0);
    EXPECT_LT(Time::time(), 1e-9);
    EXPECT_EQ(Time::fixedStepCount(), 0);
    // Zero is not taken as given: the scale stays above it, so delays divided by or measured in
    // the scale still come to an end.
    Time::setTimeScale(0.0f);
    EXPECT_GT(Time::timeScale(), 0.0f);
    // A delay of the current scale is one real second.
    Time::setTimeScale(1e-7f);
    bool called = false;
    host_->invoke("pause", Time::timeScale(), [&] { called = true; });
    frames(59);
    EXPECT_FALSE(called);
    frames(2);
    EXPECT_TRUE(called);
}

TEST_F(TimingTest, RoutinesWaitForFramesEndOfFrameConditionsAndOtherRoutines) {
    std::vector<std::string> log;
    bool gate = false;
    auto inner = [](std::vector<std::string>& l) -> Routine {
        l.push_back("inner begins");
        co_await engine::NextFrame{};
        l.push_back("inner ends");
    };
    // This lambda captures gate and inner and uses them after its first wait, so it must stay a
    // named local for as long as its routine can resume.
    auto outer = [&](std::vector<std::string>& l) -> Routine {
        l.push_back("starts at once");
        co_await engine::NextFrame{};
        l.push_back("next frame");
        co_await engine::EndOfFrame{};
        l.push_back("end of frame");
        co_await engine::WaitUntil([&] { return gate; });
        l.push_back("gate open");
        co_await inner(l);
        l.push_back("after inner");
    };
    host_->startRoutine(outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"starts at once"}));
    // One frame carries the routine through two waits: it resumes for NextFrame, then again at the
    // end of the same frame.
    frames(1);
    EXPECT_EQ(log.back(), "end of frame");
    frames(3);
    EXPECT_EQ(log.back(), "end of frame");
    gate = true;
    // The condition is met and inner runs up to its own first wait without a further frame in
    // between.
    frames(1);
    EXPECT_EQ(log.back(), "inner begins");
    // When inner ends, outer goes on in the same frame.
    frames(1);
    EXPECT_EQ(log.back(), "after inner");
}

TEST_F(TimingTest, StopByNameStopsEveryRoutineOfThatName) {
    int ticks = 0;
    auto ticker = [](int& t) -> Routine {
        for (;;) {
            ++t;
            co_await engine::NextFrame{};
        }
    };
    host_->startRoutine("CountDown", ticker(ticks));
    host_->startRoutine("CountDown", ticker(ticks));
    host_->startRoutine("Other", ticker(ticks));
    // Each routine runs up to its first wait inside startRoutine, which gives three before any
    // frame.
    EXPECT_EQ(ticks, 3);
    host_->stopRoutines("CountDown");
    frames(2);
    // Only "Other" is left to count in the two frames: 3 + 2 = 5.
    EXPECT_EQ(ticks, 5);
}

TEST_F(TimingTest, RoutinesAndCallsEndWithTheirComponent) {
    int ticks = 0;
    int calls = 0;
    host_->startRoutine([](int& t) -> Routine {
        for (;;) {
            ++t;
            co_await engine::NextFrame{};
        }
    }(ticks));
    host_->invoke("later", 0.1f, [&] { ++calls; });
    host_->scene().destroy(host_->gameObject());
    frames(1);
    // Taken after the frame that carries out the destruction, as the routine may still run during
    // it. The ten frames that follow also pass the 0.1 s of the delayed call.
    int after = ticks;
    frames(10);
    EXPECT_EQ(ticks, after);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine_->scenes().activeScene()->scheduler().runningRoutineCount(), 0u);
}

TEST_F(TimingTest, RoutineThatStopsItselfFinishesItsStepSafely) {
    int steps = 0;
    host_->startRoutine("self", [](Host& h, int& s) -> Routine {
        for (;;) {
            ++s;
            // The first pass runs inside startRoutine, so the routine is stopped while it is
            // running and before that call has returned. It must still reach its next wait
            // unharmed.
            h.stopRoutines("self");
            co_await engine::NextFrame{};
        }
    }(*host_, steps));
    frames(5);
    EXPECT_EQ(steps, 1);
}

// Frames of 1/60 s and steps of 0.02 s are whole ticks, so the steps fall in
// the same frames ten minutes into a run as in its first second.
TEST_F(TimingTest, FixedStepsFallInTheSecondToSixthFrameOfEverySix) {
    for (int frame = 0; frame < 36000; ++frame) {
        const std::int64_t before = Time::fixedStepCount();
        frames(1);
        // In ticks of 1/300 s a frame adds 5 and a step takes 6. The first frame holds 5 and takes
        // no step; the next five hold 10, 9, 8, 7 and 6, take one each and end on 0.
        ASSERT_EQ(Time::fixedStepCount() - before, frame % 6 == 0 ? 0 : 1) << "frame " << frame;
    }
    EXPECT_EQ(Time::fixedStepCount(), 30000);
    EXPECT_EQ(engine_->clock().fixedAccumulator.ticks(), 0.0) << "not a tick too many or too few";
}

// A frame counts for at most 1/3 s and takes at most eight steps; the time it
// still holds after them is cut to one step, taken in the next frame.
TEST_F(TimingTest, ASlowFrameSlowsTheGameInsteadOfPilingUpSteps) {
    // The 2 s are cut to 1/3 s, enough for 16 steps. Eight are taken and the rest is cut down to
    // one.
    engine_->frame(2.0);
    EXPECT_EQ(Time::fixedStepCount(), Engine::kMaxFixedStepsPerFrame);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    // Adds no time, so the step taken here can come only from what the slow frame left over. The
    // next empty frame finds nothing.
    engine_->frame(0.0);
    EXPECT_EQ(Time::fixedStepCount(), Engine::kMaxFixedStepsPerFrame + 1);
    engine_->frame(0.0);
    EXPECT_EQ(Time::fixedStepCount(), Engine::kMaxFixedStepsPerFrame + 1);
}

TEST_F(TimingTest, RealTimeIsNotScaled) {
    Time::setTimeScale(1e-7f);
    double start = Time::realtimeSinceStartup();
    frames(60);
    EXPECT_NEAR(Time::realtimeSinceStartup() - start, 1.0, 1e-9);
}

}  // namespace
