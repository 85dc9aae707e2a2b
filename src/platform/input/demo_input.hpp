// Plays a recorded run as the game's input, a demonstration, while the
// player's own input is read apart: the game sees only the recording, and of
// the player's input it keeps what ends the demonstration (Back, a press of
// the pointer or a finger, a quit). Frames are played as they were recorded;
// after the last one everything is let go.
#pragma once

#include <memory>

#include "platform/input/input.hpp"
#include "platform/input/replay.hpp"
#include "platform/input/replay_player.hpp"

namespace engine {

class DemoInput : public InputSource {
  public:
    // `live` is the player's input (may be null); it is polled every frame.
    DemoInput(Replay replay, InputSource* live);

    void poll(InputFrame& frame) override;

    InputSource* live() const { return live_; }
    // The player's Back went down in the last frame.
    bool backPressed() const { return back_; }
    // The player's pointer (or first finger) in the last frame, in canvas pixels.
    const PointerState& livePointer() const { return liveFrame_.pointer; }
    // Every recorded frame has been played.
    bool over() const { return player_.finished(); }
    std::int64_t framesPlayed() const { return player_.framesPlayed(); }

    // The demonstration the engine plays now, if any (set by whoever installs it).
    static DemoInput* current();
    static void setCurrent(DemoInput* demo);

  private:
    ReplayPlayer player_;
    InputSource* live_;
    InputFrame liveFrame_;
    bool back_ = false;
};

}  // namespace engine
