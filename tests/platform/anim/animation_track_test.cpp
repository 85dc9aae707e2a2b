// Sampling a keyframed track.
#include "platform/anim/animation_track.hpp"

#include <gtest/gtest.h>

namespace {

using engine::AnimatedProperty;
using engine::AnimationTrack;

TEST(AnimationTrackTest, InterpolatesLinearlyHoldsTheEndsAndStepsTheActiveFlag) {
    AnimationTrack move{"", AnimatedProperty::PositionX, {{0.0f, 0.0f}, {1.0f, 10.0f}}};
    AnimationTrack show{"", AnimatedProperty::Active, {{0.0f, 0.0f}, {1.0f, 1.0f}}};
    struct Case {
        float time;
        float position;
        float active;
    };
    // Times before the first key and after the last take those keys' values. Between them the
    // position is ten times the time, while the active flag stays 0 even at 0.99 and changes only
    // when the key at 1.0 is reached.
    for (Case c : {Case{-1.0f, 0.0f, 0.0f}, Case{0.25f, 2.5f, 0.0f}, Case{0.99f, 9.9f, 0.0f},
                   Case{1.0f, 10.0f, 1.0f}, Case{5.0f, 10.0f, 1.0f}}) {
        EXPECT_NEAR(move.sample(c.time), c.position, 1e-4f) << "t=" << c.time;
        EXPECT_EQ(show.sample(c.time), c.active) << "t=" << c.time;
    }
}

}  // namespace
