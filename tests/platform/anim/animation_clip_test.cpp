// Where a state stands in its clip.
#include "platform/anim/animation_clip.hpp"

#include <gtest/gtest.h>

namespace {

using engine::AnimationClip;

// Five seconds into a two second clip the loop stands at 5 - 2 * 2 = 1, and at exactly four it is
// back at 0, not 2.
TEST(AnimationClipTest, LoopingClipsWrapAndOthersHoldTheirLastPose) {
    AnimationClip once{"once", 2.0f, false, {}};
    AnimationClip loop{"loop", 2.0f, true, {}};
    EXPECT_FLOAT_EQ(once.clipTime(5.0f), 2.0f);
    EXPECT_FLOAT_EQ(loop.clipTime(5.0f), 1.0f);
    EXPECT_FLOAT_EQ(loop.clipTime(4.0f), 0.0f);
}

}  // namespace
