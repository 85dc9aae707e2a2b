// The fixed-step clock: scaled game time in whole ticks of 1/300 s, exact for
// the frames the game runs at, still counting at the tiniest time scale.
#include "platform/engine/tick_accumulator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using engine::TickAccumulator;

constexpr std::int64_t kStep = 6;  // 0.02 s

// Runs `frames` frames, spending every whole step as the engine does, and
// gives the number of steps taken.
std::int64_t runFrames(TickAccumulator& acc, std::int64_t frames, double seconds, float scale) {
    std::int64_t steps = 0;
    for (std::int64_t i = 0; i < frames; ++i) {
        acc.add(seconds, scale);
        while (acc.holds(kStep)) {
            acc.spend(kStep);
            ++steps;
        }
    }
    return steps;
}

struct ExactCase {
    const char* name;
    double frameSeconds;
    float scale;
    std::int64_t frames;
    std::int64_t steps;
    double ticksLeft;
};

// Frames a whole or half number of ticks long never drift, however long the
// game runs: six frames of 1/60 s are five steps after ten hours as at first.
TEST(TickAccumulatorTest, FramesOfWholeAndHalfTicksGiveExactStepCounts) {
    const ExactCase cases[] = {
        {.name = "1/60 s, ten hours",
         .frameSeconds = 1.0 / 60.0,
         .scale = 1.0f,
         .frames = 60LL * 60 * 60 * 10,
         .steps = 50LL * 60 * 60 * 10,
         .ticksLeft = 0.0},
        {.name = "1/60 s, one frame past a step",
         .frameSeconds = 1.0 / 60.0,
         .scale = 1.0f,
         .frames = 7,
         .steps = 5,
         .ticksLeft = 5.0},
        {.name = "0.02 s",
         .frameSeconds = 0.02,
         .scale = 1.0f,
         .frames = 100000,
         .steps = 100000,
         .ticksLeft = 0.0},
        {.name = "1/30 s",
         .frameSeconds = 1.0 / 30.0,
         .scale = 1.0f,
         .frames = 30001,
         .steps = 50001,
         .ticksLeft = 4.0},
        {.name = "1/120 s",
         .frameSeconds = 1.0 / 120.0,
         .scale = 1.0f,
         .frames = 120001,
         .steps = 50000,
         .ticksLeft = 2.5},
        {.name = "1/60 s at half speed",
         .frameSeconds = 1.0 / 60.0,
         .scale = 0.5f,
         .frames = 120001,
         .steps = 50000,
         .ticksLeft = 2.5},
        {.name = "1/60 s at double speed",
         .frameSeconds = 1.0 / 60.0,
         .scale = 2.0f,
         .frames = 30001,
         .steps = 50001,
         .ticksLeft = 4.0},
    };
    for (const ExactCase& c : cases) {
        TickAccumulator acc;
        EXPECT_EQ(runFrames(acc, c.frames, c.frameSeconds, c.scale), c.steps) << c.name;
        EXPECT_EQ(acc.ticks(), c.ticksLeft) << c.name;
    }
}

// The level stands nearly still at these scales, but its time still moves:
// what a frame adds is kept to within a millionth, and it adds up.
TEST(TickAccumulatorTest, TinyScalesKeepAccumulating) {
    for (float scale : {1e-5f, 1e-7f, 1e-11f}) {
        TickAccumulator acc;
        acc.add(1.0 / 60.0, scale);
        const double oneFrame = 5.0 * static_cast<double>(scale);
        EXPECT_NEAR(acc.ticks(), oneFrame, oneFrame * 1e-6) << scale;
        for (int i = 1; i < 1000000; ++i) {
            acc.add(1.0 / 60.0, scale);
        }
        EXPECT_NEAR(acc.ticks(), 1e6 * oneFrame, 1e6 * oneFrame * 1e-6) << scale;
    }
}

// 1e-5 is the scale of a freshly opened level: 120000 frames (33 minutes of
// reading the tips) make one step.
TEST(TickAccumulatorTest, TinyScaleReachesAStepWhenItsTimeHasCome) {
    TickAccumulator acc;
    EXPECT_EQ(runFrames(acc, 119999, 1.0 / 60.0, 1e-5f), 0);
    EXPECT_EQ(runFrames(acc, 2, 1.0 / 60.0, 1e-5f), 1);
}

// What an opening and idle level gathered (half a tick here) does not move
// the steps once play starts: the second to sixth frame of every six still
// take a step, and the half tick is carried along unchanged.
TEST(TickAccumulatorTest, TimeGatheredAtATinyScaleDoesNotShiftTheStepsAtScaleOne) {
    TickAccumulator acc;
    runFrames(acc, 10000, 1.0 / 60.0, 1e-5f);
    runFrames(acc, 100000, 1.0 / 60.0, 1e-11f);
    const double gathered = acc.ticks();
    ASSERT_NEAR(gathered, 0.500005, 1e-7);
    for (int round = 0; round < 1000; ++round) {
        ASSERT_EQ(runFrames(acc, 1, 1.0 / 60.0, 1.0f), 0) << round;
        ASSERT_EQ(runFrames(acc, 5, 1.0 / 60.0, 1.0f), 5) << round;
    }
    EXPECT_EQ(acc.ticks(), gathered);
}

TEST(TickAccumulatorTest, HugeScalesFillToCapacityWithoutWrapping) {
    TickAccumulator acc;
    acc.add(1.0 / 3.0, std::numeric_limits<float>::max());
    acc.add(1.0 / 3.0, std::numeric_limits<float>::infinity());
    EXPECT_EQ(acc.ticks(), static_cast<double>(TickAccumulator::kCapacityTicks));
    EXPECT_TRUE(acc.holds(TickAccumulator::kCapacityTicks));
    acc.limitTo(kStep);
    EXPECT_EQ(acc.ticks(), static_cast<double>(kStep));
    acc.limitTo(kStep * 2);
    EXPECT_EQ(acc.ticks(), static_cast<double>(kStep));
}

TEST(TickAccumulatorTest, NoTimeNegativeTimeAndNotANumberAddNothing) {
    TickAccumulator acc;
    acc.add(0.0, 1.0f);
    acc.add(-1.0, 1.0f);
    acc.add(std::nan(""), 1.0f);
    acc.add(1.0 / 60.0, std::nanf(""));
    EXPECT_EQ(acc.ticks(), 0.0);
    EXPECT_FALSE(acc.holds(1));
}

}  // namespace
