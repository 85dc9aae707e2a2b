// The searching player at the keys: pages through the level's tips with
// "Submit", then plays by the jump policy, with the settings of the stretch
// of the level the character has reached (its furthest x so far picks the
// stretch, so a spring that throws it back does not switch settings back
// and forth). Writes each frame as a replay frame, so what it presses is
// exactly what a replay of it presses.
#pragma once

#include <cstdint>
#include <vector>

#include "jump_policy.hpp"
#include "look_ahead.hpp"
#include "platform/input/input.hpp"
#include "platform/input/replay_frame.hpp"
#include "policy_settings.hpp"

namespace velmora {

class PolicyInput : public engine::InputSource {
  public:
    // Stretch i runs from startX + i * stretchLength; the last settings
    // hold for the rest of the level.
    PolicyInput(std::vector<PolicySettings> stretches, float startX, float stretchLength);

    void poll(engine::InputFrame& frame) override;

    // From stretch `index` on, play by `settings` (the stretches before it stay).
    void playFrom(int index, const PolicySettings& settings);

    // The furthest x the character has reached, and its stretch.
    float furthestX() const { return furthestX_; }
    int stretch() const;

  private:
    engine::ReplayFrame next();

    std::vector<PolicySettings> stretches_;
    float startX_;
    float stretchLength_;
    float furthestX_;
    std::int64_t polls_ = 0;
    LookAhead eyes_;
    JumpPolicy policy_;
};

}  // namespace velmora
