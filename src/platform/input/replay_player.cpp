/*
 * Walks the recorded runs with a run index and a count inside that run, then gives released frames
 * or polls the next source.
 */
#include "platform/input/replay_player.hpp"

namespace engine {

namespace {

ButtonState letGo(const ButtonState& before) {
    ButtonState b;
    b.up = before.held;
    return b;
}

// The frame after `last` once the replay is over: nothing held, the pointer
// where it was.
ReplayFrame releasedAfter(const ReplayFrame& last) {
    // The axes and focusLost stay at their defaults, 0 and false.
    ReplayFrame f;
    f.submit = letGo(last.submit);
    f.cancel = letGo(last.cancel);
    f.pointer.position = last.pointer.position;
    f.pointer.present = last.pointer.present;
    f.pointer.up = last.pointer.held;
    return f;
}

}  // namespace

ReplayFrame ReplayPlayer::nextFrame() {
    const auto& runs = replay_.runs();
    while (run_ < runs.size() && inRun_ >= runs[run_].count) {
        ++run_;
        inRun_ = 0;
    }
    if (run_ >= runs.size()) {
        return releasedAfter(last_);
    }
    ++inRun_;
    ++played_;
    return runs[run_].frame;
}

void ReplayPlayer::poll(InputFrame& frame) {
    if (handedOver()) {
        next_->poll(frame);
        return;
    }
    // Keeping the released frame as last_ limits "up" to one poll: the following one finds nothing
    // held.
    last_ = nextFrame();
    last_.applyTo(frame);
}

}  // namespace engine
