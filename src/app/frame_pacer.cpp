#include "app/frame_pacer.hpp"

#include <algorithm>
#include <thread>

namespace velmora {

namespace {

using namespace std::chrono_literals;

// Room left between the frame being shown and the next one starting.
constexpr auto kRoomBeforeNext = 1500us;
// Kept above the longest frame drawn of late, for one a little longer.
constexpr auto kMargin = 700us;

class RealTimer final : public FramePacer::Timer {
  public:
    FramePacer::Clock::time_point now() override { return FramePacer::Clock::now(); }
    void sleepUntil(FramePacer::Clock::time_point when) override {
        std::this_thread::sleep_until(when);
    }
};

FramePacer::Timer& realTimer() {
    static RealTimer timer;
    return timer;
}

}  // namespace

FramePacer::FramePacer() : FramePacer(realTimer()) {}

FramePacer::FramePacer(Timer& timer)
    : timer_(timer), last_(timer.now()), slot_(last_), deadline_(last_) {}

FramePacer::Clock::duration FramePacer::periodOf(int framesPerSecond) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
}

double FramePacer::tick() {
    Clock::time_point now = timer_.now();
    double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // A frame that starts well after its slot (the first, or one after a
    // stall) is shown as if its slot began now.
    slot_ = now - deadline_ > 4 * kRoomBeforeNext ? now : deadline_;
    return seconds;
}

void FramePacer::waitToPresent(int framesPerSecond) {
#ifdef __EMSCRIPTEN__
    // The browser shows the frame when its animation frame ends.
    constexpr bool kShownByTheBrowser = true;
#else
    constexpr bool kShownByTheBrowser = false;
#endif
    if (kShownByTheBrowser || framesPerSecond <= 0) {
        return;
    }
    const Clock::duration period = periodOf(framesPerSecond);
    const Clock::time_point now = timer_.now();
    recent_[next_] = now - slot_;
    next_ = (next_ + 1) % recent_.size();
    const Clock::duration drawn = *std::max_element(recent_.begin(), recent_.end());
    presentDelay_ = std::min(drawn + std::chrono::duration_cast<Clock::duration>(kMargin),
                             period - std::chrono::duration_cast<Clock::duration>(kRoomBeforeNext));
    const Clock::time_point due = slot_ + presentDelay_;
    if (due > now) {
        timer_.sleepUntil(due);
    }
}

void FramePacer::waitForNextFrame(int framesPerSecond) {
    if (framesPerSecond <= 0) {
        return;
    }
    const Clock::duration period = periodOf(framesPerSecond);
    deadline_ += period;
    Clock::time_point now = timer_.now();
    if (deadline_ < now - period) {
        deadline_ = now;
        return;
    }
    timer_.sleepUntil(deadline_);
}

}  // namespace velmora
