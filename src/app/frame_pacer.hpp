// Keeps the desktop loop at a frame rate by sleeping out the rest of each
// frame (vertical sync is off), and measures the real time between frames.
#pragma once

#include <chrono>

namespace velmora {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    FramePacer();
    // Real seconds since the previous call (or since construction).
    double tick();
    // Sleeps until the next frame is due at `framesPerSecond`. A loop that
    // fell behind starts afresh instead of rushing to catch up.
    void waitForNextFrame(int framesPerSecond);

  private:
    Clock::time_point last_;
    Clock::time_point deadline_;
};

}  // namespace velmora
