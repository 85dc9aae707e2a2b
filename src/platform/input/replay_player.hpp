// Plays a replay back: each poll gives the next recorded frame. After the
// last one everything is let go (a button or the pointer held at the end
// goes up in the next frame) and stays so, unless the player takes over:
// then the polls after the last frame go to the player's own input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/input/input.hpp"
#include "platform/input/replay.hpp"

namespace engine {

class ReplayPlayer : public InputSource {
  public:
    explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

    void poll(InputFrame& frame) override;

    const Replay& replay() const { return replay_; }
    std::int64_t framesPlayed() const { return played_; }
    // Every recorded frame has been played.
    bool finished() const { return played_ >= replay_.frameCount(); }

    // Once every recorded frame has been played, `next` (the keyboard, the
    // mouse) is polled instead; null keeps everything let go.
    void handOverTo(InputSource* next) { next_ = next; }
    bool handedOver() const { return next_ != nullptr && finished(); }

  private:
    ReplayFrame nextFrame();

    Replay replay_;
    std::size_t run_ = 0;
    std::int64_t inRun_ = 0;  // frames of the current run already played
    std::int64_t played_ = 0;
    ReplayFrame last_;
    InputSource* next_ = nullptr;
};

}  // namespace engine
