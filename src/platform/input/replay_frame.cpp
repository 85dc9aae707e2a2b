/*
 * Reduces a live InputFrame to the values a replay keeps, writes them back, and compares two such
 * sets field by field. Capture and apply use the same four names, so the kept inputs come back
 * under the names they were read from.
 */
#include "platform/input/replay_frame.hpp"

#include <cmath>

namespace engine {

namespace {

// NaN fails both comparisons and so gives 0.
int signOf(float value) {
    if (value > 0.0f) {
        return 1;
    }
    return value < 0.0f ? -1 : 0;
}

// A name missing from the frame reads as a button at rest.
ButtonState buttonIn(const InputFrame& frame, const char* name) {
    auto it = frame.buttons.find(name);
    return it != frame.buttons.end() ? it->second : ButtonState{};
}

float axisIn(const InputFrame& frame, const char* name) {
    auto it = frame.axes.find(name);
    return it != frame.axes.end() ? it->second : 0.0f;
}

}  // namespace

ReplayFrame ReplayFrame::capture(const InputFrame& frame) {
    ReplayFrame r;
    r.horizontal = signOf(axisIn(frame, kHorizontal));
    r.vertical = signOf(axisIn(frame, kVertical));
    r.submit = buttonIn(frame, kSubmit);
    r.cancel = buttonIn(frame, kCancel);
    // Nothing reads a pointer that is not there, so it is kept as just that.
    if (frame.pointer.present) {
        r.pointer = frame.pointer;
    }
    // One NaN or infinite coordinate resets both; held, down and up stay as captured.
    if (!std::isfinite(r.pointer.position.x) || !std::isfinite(r.pointer.position.y)) {
        r.pointer.position = {};
    }
    r.focusLost = frame.focusLost;
    return r;
}

// Overwrites the kept inputs, focusLost included, and leaves other names, touches and the quit
// request in `frame` as they were.
void ReplayFrame::applyTo(InputFrame& frame) const {
    frame.axes[kHorizontal] = static_cast<float>(horizontal);
    frame.axes[kVertical] = static_cast<float>(vertical);
    frame.buttons[kSubmit] = submit;
    frame.buttons[kCancel] = cancel;
    frame.pointer = pointer;
    frame.focusLost = focusLost;
}

bool sameButton(const ButtonState& a, const ButtonState& b) {
    return a.held == b.held && a.down == b.down && a.up == b.up;
}

bool samePointer(const PointerState& a, const PointerState& b) {
    return a.position == b.position && a.held == b.held && a.down == b.down && a.up == b.up &&
           a.present == b.present;
}

bool ReplayFrame::operator==(const ReplayFrame& o) const {
    return horizontal == o.horizontal && vertical == o.vertical && sameButton(submit, o.submit) &&
           sameButton(cancel, o.cancel) && samePointer(pointer, o.pointer) &&
           focusLost == o.focusLost;
}

}  // namespace engine
