#include "player/effect_manager.hpp"

#include "platform/engine/scene.hpp"

namespace velmora {

void EffectManager::ActiveEffectHitGround() {
    if (!EffectHitGround) {
        return;
    }
    engine::GameObject& effect =
        scene().instantiate(*EffectHitGround, transform().position() + kHitGroundOffset);
    scene().destroy(effect, kHitGroundSeconds);
}

}  // namespace velmora
