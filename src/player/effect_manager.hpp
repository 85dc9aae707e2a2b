// The landing dust under the player: a copy of the effect each time the
// character touches down, put away half a second of game time later. The
// copies are kept and shown again, so that a landing in play makes no object.
//
// The dust shows at the character's feet: the lowest point of the circle
// collider on the same object, wherever the circle sits and however large
// the object is drawn. (A fixed 3.7 units below the reference point would put
// it three units into the ground at this game's scale.) An object without a
// circle keeps that fixed offset.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/engine/ref.hpp"
#include "platform/physics/circle_collider_2d.hpp"

namespace velmora {

class EffectManager : public engine::Component {
  public:
    // Where the dust shows, from the reference point, when there is no circle to stand on.
    static constexpr engine::Vec3 kHitGroundOffset{0.0f, -3.7f, 0.0f};
    static constexpr float kHitGroundSeconds = 0.5f;

    engine::PrefabRef EffectHitGround;

    void awake() override;
    void ActiveEffectHitGround();

  private:
    // The point under the feet, in the world.
    engine::Vec3 feet() const;

    engine::Ref<engine::CircleCollider2D> circle;

    // Shows a copy not on show at `at`, made when every copy is; its place in copies_.
    std::size_t showCopy(engine::Vec3 at);

    std::vector<engine::Ref<engine::GameObject>> copies_;
};

}  // namespace velmora
