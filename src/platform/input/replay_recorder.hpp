// Records a run: forwards each poll to the real source (the keyboard and
// controllers, a script, or a replay being played) and keeps what that frame
// held, so the run can be saved and played back.
#pragma once

#include <utility>

#include "platform/input/input.hpp"
#include "platform/input/replay.hpp"

namespace engine {

class ReplayRecorder : public InputSource {
  public:
    // `source` may be null: the frames then hold nothing pressed.
    ReplayRecorder(InputSource* source, Replay::Header header)
        : source_(source), recording_(std::move(header)) {}

    void poll(InputFrame& frame) override;

    const Replay& recording() const { return recording_; }

  private:
    InputSource* source_;
    Replay recording_;
};

}  // namespace engine
