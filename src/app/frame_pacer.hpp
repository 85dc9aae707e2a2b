// Keeps the desktop loop at a frame rate (vertical sync is off) and shows
// its frames on an even beat: each frame starts on its slot, and is handed
// to the screen a steady time after that, once the longest frame of late
// has had time to be drawn, so that a frame that took longer to draw than
// the one before still reaches the screen when it is due. It also measures
// the real time between frames.
//
// A browser shows its frames when its animation frames say, so the pacer
// waits for nothing there.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>

namespace velmora {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // What the pacer waits on: the real clock, or a test's.
    class Timer {
      public:
        virtual ~Timer() = default;
        virtual Clock::time_point now() = 0;
        virtual void sleepUntil(Clock::time_point when) = 0;
    };

    // The real clock.
    FramePacer();
    explicit FramePacer(Timer& timer);

    // Real seconds since the previous call (or since construction); called
    // as a frame starts.
    double tick();
    // Once the frame is drawn: waits until it is due on the screen.
    void waitToPresent(int framesPerSecond);
    // Sleeps until the next frame is due at `framesPerSecond`. A loop that
    // fell behind starts afresh instead of rushing to catch up.
    void waitForNextFrame(int framesPerSecond);

    // How long after its slot begins a frame is shown now.
    Clock::duration presentDelay() const { return presentDelay_; }

  private:
    static Clock::duration periodOf(int framesPerSecond);

    Timer& timer_;
    Clock::time_point last_;
    // The slot the current frame started in.
    Clock::time_point slot_;
    Clock::time_point deadline_;
    // How long after their slots began the last frames were drawn: the
    // longest of them (about a second's worth) sets when frames are shown, so
    // that a level's first frames do not hold the later ones back.
    std::array<Clock::duration, 64> recent_{};
    std::size_t next_ = 0;
    Clock::duration presentDelay_{};
};

}  // namespace velmora
