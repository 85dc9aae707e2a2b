#include "player/effect_manager.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene.hpp"
#include "platform/engine/transform.hpp"

namespace velmora {

void EffectManager::awake() {
    circle = getComponent<engine::CircleCollider2D>();
}

void EffectManager::ActiveEffectHitGround() {
    if (!EffectHitGround) {
        return;
    }
    engine::GameObject& effect = scene().instantiate(*EffectHitGround, feet());
    scene().destroy(effect, kHitGroundSeconds);
}

engine::Vec3 EffectManager::feet() const {
    const engine::Vec3 at = transform().position();
    const engine::CircleCollider2D* c = circle.get();
    if (c == nullptr) {
        return at + kHitGroundOffset;
    }
    // The circle grows with the larger axis of the scale, as the physics sizes it.
    const engine::Vec3 scale = transform().lossyScale();
    const float grown = std::max(std::fabs(scale.x), std::fabs(scale.y));
    return {at.x + c->offset.x * scale.x, at.y + c->offset.y * scale.y - c->radius * grown, at.z};
}

}  // namespace velmora
