// Real input events at moments of real time, against the frames that poll
// them: frame k polls SDL's queue at k × 1000/60 ms, and an event of time t
// is pushed into the queue just before the first frame that polls after t.
// So a key tap of 12 ms that starts 2 ms after a poll goes down and up
// between two polls, as it does under a player's finger.
//
//   EventTimeline keys([&] { engine.runHeadlessFrames(1); });
//   keys.tap("Up", 1002.0, 12.0);  // at 1002 ms, held for 12 ms
//   keys.runUntil(2000.0);
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

class EventTimeline {
  public:
    static constexpr double kFrameMs = 1000.0 / 60.0;

    // `runFrame` runs one frame (the engine polls its input source there).
    explicit EventTimeline(std::function<void()> runFrame) : runFrame_(std::move(runFrame)) {}

    // A key (by SDL's name) down at `atMs` and up `heldMs` later.
    void tap(std::string key, double atMs, double heldMs);
    // Any event, pushed by `push` (one of SdlInput's synthetic events).
    void at(double ms, std::function<void()> push);

    // Runs frames until the next poll would come after `ms`.
    void runUntil(double ms);
    // The time of the next poll.
    double nextPollMs() const { return static_cast<double>(frames_ + 1) * kFrameMs; }
    int frames() const { return frames_; }

  private:
    struct Event {
        double ms;
        std::function<void()> push;
    };
    std::function<void()> runFrame_;
    std::vector<Event> events_;
    int frames_ = 0;
};

}  // namespace engine::testing
