// The landing dust under the player: a copy of the effect each time the
// character touches down, put away half a second of game time later. The
// copies are kept and shown again, so that a landing in play makes no object.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/engine/ref.hpp"

namespace velmora {

class EffectManager : public engine::Component {
  public:
    // Where the dust shows, from the player's reference point.
    static constexpr engine::Vec3 kHitGroundOffset{0.0f, -3.7f, 0.0f};
    static constexpr float kHitGroundSeconds = 0.5f;

    engine::PrefabRef EffectHitGround;

    void ActiveEffectHitGround();

  private:
    // Shows a copy not on show at `at`, made when every copy is; its place in copies_.
    std::size_t showCopy(engine::Vec3 at);

    std::vector<engine::Ref<engine::GameObject>> copies_;
};

}  // namespace velmora
