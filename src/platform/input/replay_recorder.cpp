/*
 * Fills the frame from the source first, then records what it holds.
 */
#include "platform/input/replay_recorder.hpp"

namespace engine {

void ReplayRecorder::poll(InputFrame& frame) {
    if (source_ != nullptr) {
        source_->poll(frame);
    }
    recording_.append(ReplayFrame::capture(frame));
}

}  // namespace engine
