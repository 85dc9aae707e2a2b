// The landing dust under the player: a fresh copy of the effect each time the
// character touches down, gone half a second of game time later. Landings are
// rare enough not to need the pool.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/prefab.hpp"

namespace velmora {

class EffectManager : public engine::Component {
  public:
    // Where the dust shows, from the player's reference point.
    static constexpr engine::Vec3 kHitGroundOffset{0.0f, -3.7f, 0.0f};
    static constexpr float kHitGroundSeconds = 0.5f;

    engine::PrefabRef EffectHitGround;

    void ActiveEffectHitGround();
};

}  // namespace velmora
