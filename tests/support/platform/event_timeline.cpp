/*
 * Keeps pending events sorted by time and hands them over between frames. `tap` and `at` only
 * queue; `runUntil` pushes what is due, then runs the frame.
 */
#include "support/platform/event_timeline.hpp"

#include <algorithm>

#include "platform/input/sdl_input.hpp"

namespace engine::testing {

void EventTimeline::tap(std::string key, double atMs, double heldMs) {
    at(atMs, [key] { SdlInput::pushKey(key, true); });
    at(atMs + heldMs, [key] { SdlInput::pushKey(key, false); });
}

void EventTimeline::at(double ms, std::function<void()> push) {
    events_.push_back({ms, std::move(push)});
    // Stable: events of one moment keep the order they were given in.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.ms < b.ms; });
}

void EventTimeline::runUntil(double ms) {
    while (nextPollMs() <= ms) {
        const double poll = nextPollMs();
        auto due = events_.begin();
        // Strictly before: an event exactly at a poll waits for the next. A tap from 1002 to 1014
        // ms goes wholly before the poll at 1016.67.
        while (due != events_.end() && due->ms < poll) {
            due->push();
            ++due;
        }
        events_.erase(events_.begin(), due);
        runFrame_();
        ++frames_;
    }
}

}  // namespace engine::testing
