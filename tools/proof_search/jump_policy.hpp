// Decides, frame by frame, what the searching player presses. On the ground
// it jumps for a gap, a step or a danger ahead, when the settings' lead says
// so; in the air it takes the air jump when the flight would not end on
// ground. A player keen on candies also jumps for candies overhead, and
// times its jumps (among take-offs a few frames apart) for the most candies
// on a safe flight. It slides under a low ceiling. A jump is pressed for one
// frame and then let go, since the game jumps once per push.
#pragma once

#include "look_ahead.hpp"
#include "policy_settings.hpp"

namespace velmora {

enum class Press { None, Jump, Slide };

class JumpPolicy {
  public:
    // Frames without a press after a jump: the push must end, and the
    // character must leave the ground before a second push counts as the air jump.
    static constexpr int kFramesBetweenJumps = 3;
    // How far ahead in time flights are predicted.
    static constexpr float kFlightSeconds = 2.5f;

    Press decide(const PolicySettings& settings, LookAhead& eyes);

  private:
    Press onGround(const PolicySettings& settings, LookAhead& eyes) const;
    Press inTheAir(const PolicySettings& settings, const LookAhead& eyes) const;

    int wait_ = 0;
};

}  // namespace velmora
