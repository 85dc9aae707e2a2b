/*
 * Stores a run's inputs as stretches of equal frames, each entry holding the inputs and the frame
 * they begin at, beside one real time per frame. Recording opens an entry only when the inputs
 * change, and truncating cuts both lists to the same frame. Reading finds a frame's entry by
 * binary search, while the player walks the entries forward, one frame per poll.
 */
#include "platform/input/input_tape.hpp"

#include <algorithm>

namespace engine {

namespace {

// Stretches of equal inputs a tape makes room for at its start: a run with
// the mouse moving all the time needs more, and then grows.
constexpr std::size_t kExpectedEntries = 4096;

bool sameTouch(const Touch& a, const Touch& b) {
    return a.id == b.id && samePointer(a.state, b.state);
}

}  // namespace

InputTape::Inputs InputTape::Inputs::capture(const InputFrame& frame) {
    Inputs in;
    in.common = ReplayFrame::capture(frame);
    for (const Touch& t : frame.touches) {
        // Fingers past the first kMaxTouches are dropped, in the order the frame lists them.
        if (in.touchCount == kMaxTouches) {
            break;
        }
        in.touches[static_cast<std::size_t>(in.touchCount++)] = t;
    }
    in.lastDevice = frame.lastDevice;
    return in;
}

void InputTape::Inputs::applyTo(InputFrame& frame) const {
    common.applyTo(frame);
    frame.touches.clear();
    for (int i = 0; i < touchCount; ++i) {
        frame.touches.push_back(touches[static_cast<std::size_t>(i)]);
    }
    frame.lastDevice = lastDevice;
}

bool InputTape::Inputs::operator==(const Inputs& other) const {
    if (!(common == other.common) || touchCount != other.touchCount ||
        lastDevice != other.lastDevice) {
        return false;
    }
    // Only the first touchCount slots count; the rest hold no finger.
    for (int i = 0; i < touchCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!sameTouch(touches[k], other.touches[k])) {
            return false;
        }
    }
    return true;
}

void InputTape::start(std::int64_t expectedFrames) {
    entries_.clear();
    frameTimes_.clear();
    entries_.reserve(kExpectedEntries);
    frameTimes_.reserve(static_cast<std::size_t>(std::max<std::int64_t>(expectedFrames, 0)));
}

void InputTape::record(const InputFrame& frame, double realSeconds) {
    const Inputs in = Inputs::capture(frame);
    if (entries_.empty() || !(entries_.back().inputs == in)) {
        // The count is read before this frame's time is added, so it is this frame's index. Inputs
        // A, A, B give entries starting at 0 and 2.
        entries_.push_back(Entry{in, frameCount()});
    }
    frameTimes_.push_back(realSeconds);
}

void InputTape::truncate(std::int64_t frames) {
    if (frames >= frameCount()) {
        return;
    }
    frames = std::max<std::int64_t>(frames, 0);
    frameTimes_.resize(static_cast<std::size_t>(frames));
    // An entry that began before the cut stays and simply covers fewer frames.
    while (!entries_.empty() && entries_.back().first >= frames) {
        entries_.pop_back();
    }
}

const InputTape::Inputs& InputTape::inputsAt(std::int64_t frame) const {
    // Finds the first entry starting after the frame, then steps back one: with starts 0 and 2,
    // frame 1 gives the entry at 0. Needs a non-empty tape and a frame of at least 0.
    auto after = std::upper_bound(entries_.begin(), entries_.end(), frame,
                                  [](std::int64_t f, const Entry& e) { return f < e.first; });
    return std::prev(after)->inputs;
}

void InputTape::Player::poll(InputFrame& frame) {
    const auto& entries = tape_.entries_;
    if (entries.empty()) {
        return;
    }
    while (entry_ + 1 < entries.size() && entries[entry_ + 1].first <= played_) {
        ++entry_;
    }
    // A copy, so that letting go past the end leaves the tape unchanged.
    Inputs in = entries[entry_].inputs;
    if (played_ >= tape_.frameCount()) {
        // Held on, but nothing goes down or up again.
        in.common.submit.down = in.common.submit.up = false;
        in.common.cancel.down = in.common.cancel.up = false;
        in.common.pointer.down = in.common.pointer.up = false;
        in.common.focusLost = false;
        in.touchCount = 0;
    }
    in.applyTo(frame);
    ++played_;
}

}  // namespace engine
