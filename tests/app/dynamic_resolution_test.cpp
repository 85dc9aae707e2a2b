#include "app/dynamic_resolution.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

// Plays `seconds` of frames at `fps`; the heights it changed to, in order.
std::vector<int> play(DynamicResolution& r, double fps, double seconds) {
    std::vector<int> changes;
    for (double t = 0.0; t < seconds; t += 1.0 / fps) {
        if (r.frame(1.0 / fps)) {
            changes.push_back(r.height());
        }
    }
    return changes;
}

// Plays frames at `fps` until the height changes (at most `limit` seconds);
// the seconds that took, or -1 when it held.
double secondsToChange(DynamicResolution& r, double fps, double limit = 300.0) {
    for (double t = 0.0; t < limit; t += 1.0 / fps) {
        if (r.frame(1.0 / fps)) {
            return t + 1.0 / fps;
        }
    }
    return -1.0;
}

TEST(DynamicResolutionTest, StartsAtTheScreensPixelsUpToTheCapWithTheStepsBelow) {
    const struct {
        int screen;
        std::vector<int> steps;
    } cases[] = {
        {2160, {1080, 900, 720, 540}},  // a 4K television
        {1080, {1080, 900, 720, 540}},
        {1071, {1071, 900, 720, 540}},  // a phone at 2.6x, letterboxed
        {720, {720, 540}},
        {400, {400}},
    };
    for (const auto& c : cases) {
        DynamicResolution r(c.screen);
        EXPECT_EQ(r.steps(), c.steps) << c.screen;
        EXPECT_EQ(r.height(), c.steps.front()) << c.screen;
    }
}

TEST(DynamicResolutionTest, EachSecondOfLongFramesTakesOneStepDownToTheLowest) {
    DynamicResolution r(1080);
    // Each step: half a second to settle, then a second measured.
    EXPECT_EQ(play(r, 30.0, 1.4), std::vector<int>{});
    EXPECT_EQ(play(r, 30.0, 0.2), (std::vector<int>{900}));
    EXPECT_EQ(play(r, 30.0, 10.0), (std::vector<int>{720, 540}));
    EXPECT_EQ(r.height(), 540);
}

TEST(DynamicResolutionTest, FullSpeedStepsBackUpOnceTheFailedStepsWaitIsOver) {
    DynamicResolution r(1080);
    EXPECT_NEAR(secondsToChange(r, 30.0), 1.5, 0.05);  // half a second to settle, one measured
    ASSERT_EQ(r.height(), 900);
    // 1080 ran long: not tried again for 15 s, however fast 900 runs.
    EXPECT_NEAR(secondsToChange(r, 60.0), 15.0, 1.0);
    ASSERT_EQ(r.height(), 1080);
    // Long again: down, and now twice as long a wait before the next try.
    EXPECT_NEAR(secondsToChange(r, 30.0), 1.5, 0.05);
    ASSERT_EQ(r.height(), 900);
    EXPECT_NEAR(secondsToChange(r, 60.0), 30.0, 1.0);
    EXPECT_EQ(r.height(), 1080);
    // And so on, to a two-minute wait at the most.
    for (int i = 0; i < 6; ++i) {
        secondsToChange(r, 30.0);
        secondsToChange(r, 60.0);
    }
    secondsToChange(r, 30.0);
    EXPECT_NEAR(secondsToChange(r, 60.0), 120.0, 1.0);
}

TEST(DynamicResolutionTest, AStepNeverTriedGoesUpAfterAFewSecondsAtFullSpeed) {
    DynamicResolution r(1080);
    EXPECT_EQ(play(r, 30.0, 3.2), (std::vector<int>{900, 720}));
    // 900 ran long, 720 too: both wait; then 720 is fine and 900 is tried after its wait.
    EXPECT_EQ(play(r, 60.0, 14.0), std::vector<int>{});
    EXPECT_EQ(play(r, 60.0, 3.0), (std::vector<int>{900}));
}

TEST(DynamicResolutionTest, AtTheTopFullSpeedChangesNothing) {
    DynamicResolution r(1080);
    EXPECT_EQ(secondsToChange(r, 60.0, 60.0), -1.0);
}

TEST(DynamicResolutionTest, NeitherSlowNorFullSpeedHoldsTheStep) {
    DynamicResolution r(1080);
    EXPECT_EQ(play(r, 58.2, 60.0), std::vector<int>{});
    EXPECT_EQ(r.height(), 1080);
}

TEST(DynamicResolutionTest, AFrameOfAPageThatWasAwayIsNotALongFrame) {
    DynamicResolution r(1080);
    play(r, 60.0, 2.0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(r.frame(2.0));  // a hidden tab gives one frame every few seconds
        play(r, 60.0, 0.5);
    }
    EXPECT_EQ(r.height(), 1080);
}

TEST(DynamicResolutionTest, TheFramesThatSetUpANewSceneAreNotMeasured) {
    DynamicResolution r(1080);
    play(r, 60.0, 2.0);
    r.sceneOpened();
    EXPECT_EQ(play(r, 10.0, 0.8), std::vector<int>{});  // loading, making its pictures
    EXPECT_EQ(play(r, 60.0, 5.0), std::vector<int>{});
    EXPECT_EQ(r.height(), 1080);
    // Slow after that is slow.
    const double down = secondsToChange(r, 30.0);
    EXPECT_GT(down, 0.0);
    EXPECT_LT(down, 2.1);
}

TEST(DynamicResolutionTest, ANewScreenStartsAgainFromItsPixels) {
    DynamicResolution r(1080);
    play(r, 30.0, 5.0);
    ASSERT_EQ(r.height(), 540);
    r.setScreenHeight(1080);  // the same screen: nothing starts again
    r.setScreenHeight(1081);  // nor with the page's rounding of it
    r.setScreenHeight(1079);
    EXPECT_EQ(r.height(), 540);
    r.setScreenHeight(820);
    EXPECT_EQ(r.steps(), (std::vector<int>{820, 720, 540}));
    EXPECT_EQ(r.height(), 820);
}

}  // namespace
}  // namespace velmora
