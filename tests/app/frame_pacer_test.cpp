// The desktop loop's pacing on a clock of the test's own: frames start on
// their slots and reach the screen a steady time after them, however long
// each took to draw, as long as the longest of late fits in the slot.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/frame_pacer.hpp"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// A clock that moves only when the pacer sleeps or the test says a frame's
// work took so long.
class TestTimer final : public FramePacer::Timer {
  public:
    Clock::time_point now() override { return now_; }
    void sleepUntil(Clock::time_point when) override { now_ = std::max(now_, when); }
    void work(Clock::duration d) { now_ += d; }

  private:
    Clock::time_point now_{};
};

constexpr int kRate = 60;

// Runs frames that take `drawing[i]` each, as the desktop loop does; the
// times between their presents.
std::vector<double> presentIntervalsMs(const std::vector<Clock::duration>& drawing) {
    TestTimer timer;
    FramePacer pacer(timer);
    std::vector<double> intervals;
    Clock::time_point last{};
    for (std::size_t i = 0; i < drawing.size(); ++i) {
        pacer.tick();
        timer.work(drawing[i]);
        pacer.waitToPresent(kRate);
        if (i > 0) {
            intervals.push_back(
                std::chrono::duration<double, std::milli>(timer.now() - last).count());
        }
        last = timer.now();
        pacer.waitForNextFrame(kRate);
    }
    return intervals;
}

TEST(FramePacer, FramesThatTakeLongerOrShorterReachTheScreenOnAnEvenBeat) {
    std::vector<Clock::duration> drawing;
    for (int i = 0; i < 200; ++i) {
        // Mostly 5 ms, every seventh frame 9 ms (it makes new tiles).
        drawing.push_back(i % 7 == 3 ? 9ms : 5ms);
    }
    const std::vector<double> intervals = presentIntervalsMs(drawing);
    // Once the first long frame was seen, every frame is shown one slot after the last.
    for (std::size_t i = 8; i < intervals.size(); ++i) {
        EXPECT_NEAR(intervals[i], 1000.0 / kRate, 0.01) << "frame " << i;
    }
}

TEST(FramePacer, ShowsAFrameAfterTheLongestOfLateAndLeavesRoomBeforeTheNext) {
    TestTimer timer;
    FramePacer pacer(timer);
    for (int i = 0; i < 10; ++i) {
        pacer.tick();
        timer.work(i == 4 ? 8ms : 3ms);
        pacer.waitToPresent(kRate);
        pacer.waitForNextFrame(kRate);
    }
    EXPECT_GT(pacer.presentDelay(), 8ms);
    EXPECT_LT(pacer.presentDelay(), 10ms);
    // A frame that takes nearly the whole slot is shown at once, not in the next one.
    pacer.tick();
    timer.work(16ms);
    const Clock::time_point drawn = timer.now();
    pacer.waitToPresent(kRate);
    EXPECT_EQ(timer.now(), drawn);
    EXPECT_LE(pacer.presentDelay(), 16667us - 1500us);
}

TEST(FramePacer, TheLongFramesOfALevelsStartStopHoldingTheFramesBackAfterAWhile) {
    TestTimer timer;
    FramePacer pacer(timer);
    for (int i = 0; i < 200; ++i) {
        pacer.tick();
        timer.work(i < 3 ? 15ms : 4ms);
        pacer.waitToPresent(kRate);
        pacer.waitForNextFrame(kRate);
    }
    EXPECT_LT(pacer.presentDelay(), 6ms);
}

TEST(FramePacer, ALoopThatFellBehindStartsAfreshInsteadOfRushing) {
    TestTimer timer;
    FramePacer pacer(timer);
    pacer.tick();
    timer.work(200ms);  // a stall
    pacer.waitToPresent(kRate);
    pacer.waitForNextFrame(kRate);
    const Clock::time_point afterStall = timer.now();
    pacer.tick();
    timer.work(4ms);
    pacer.waitToPresent(kRate);
    pacer.waitForNextFrame(kRate);
    EXPECT_GE(timer.now() - afterStall, 16ms) << "the next frame waits its slot";
}

}  // namespace
}  // namespace velmora
