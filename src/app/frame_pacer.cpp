/*
 * Measures frame times and paces the loop with a deadline that moves on one period a frame.
 */
#include "app/frame_pacer.hpp"

#include <thread>

namespace velmora {

FramePacer::FramePacer() : last_(Clock::now()), deadline_(last_) {}

double FramePacer::tick() {
    Clock::time_point now = Clock::now();
    double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

void FramePacer::waitForNextFrame(int framesPerSecond) {
    if (framesPerSecond <= 0) {
        return;
    }
    auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
    deadline_ += period;
    Clock::time_point now = Clock::now();
    // At 50 frames a second the period is 20 ms: 15 ms late, sleep_until returns at once; 25 ms
    // late, the schedule restarts from now.
    if (deadline_ < now - period) {
        deadline_ = now;
        return;
    }
    std::this_thread::sleep_until(deadline_);
}

}  // namespace velmora
