/*
 * Checks that a TriggerWatch, given an object's count and the current time, reports the seconds
 * since it first saw that count change, and nothing until a change is seen.
 */
#include "art/trigger_watch.hpp"

#include <gtest/gtest.h>

#include "art_fixture.hpp"

namespace velmora::art_test {
namespace {

TEST_F(ArtTest, TriggerWatchTellsHowLongAgoTheCountChanged) {
    TriggerWatch watch;
    engine::GameObject& a = make("A");
    engine::GameObject& b = make("B");
    // Counts seen on the first drawing are history, not news.
    EXPECT_FALSE(watch.secondsSince(a, 3, 1.0).has_value());
    EXPECT_FALSE(watch.secondsSince(a, 3, 2.0).has_value());
    EXPECT_FALSE(watch.secondsSince(b, 0, 2.0).has_value());
    // This call both notices the change from 3 to 4 and fixes its time at 2.5, hence 0.5 at 3.0.
    ASSERT_TRUE(watch.secondsSince(a, 4, 2.5).has_value());
    EXPECT_DOUBLE_EQ(*watch.secondsSince(a, 4, 3.0), 0.5);
    EXPECT_FALSE(watch.secondsSince(b, 0, 3.0).has_value()) << "each object is watched alone";
    EXPECT_DOUBLE_EQ(*watch.secondsSince(a, 5, 4.0), 0.0);
    EXPECT_DOUBLE_EQ(*watch.secondsSince(a, 5, 3.0), 0.0) << "time going back reads as just now";
}

TEST_F(ArtTest, TriggerWatchForgetsDestroyedObjects) {
    TriggerWatch watch;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& o = make("Short-lived");
        // The previous object ended on 8, so mistaking this one for it would make 7 look like a
        // change.
        EXPECT_FALSE(watch.secondsSince(o, 7, 1.0).has_value());
        EXPECT_TRUE(watch.secondsSince(o, 8, 1.0).has_value());
        scene_->destroy(o);
        engine::Engine::instance().runHeadlessFrames(1);
    }
}

}  // namespace
}  // namespace velmora::art_test
