#include "player/effect_manager.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace velmora {

std::size_t EffectManager::showCopy(engine::Vec3 at) {
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        engine::GameObject* o = copies_[i].get();
        if (o != nullptr && !o->activeSelf()) {
            // Placed first: its particles burst where it shows.
            o->transform().setPosition(at);
            o->transform().setRotation(0.0f);
            o->setActive(true);
            return i;
        }
    }
    engine::GameObject& made = scene().instantiate(*EffectHitGround, at);
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        if (!copies_[i]) {
            copies_[i] = engine::Ref<engine::GameObject>(made);  // one destroyed by someone else
            return i;
        }
    }
    copies_.emplace_back(made);
    return copies_.size() - 1;
}

void EffectManager::ActiveEffectHitGround() {
    if (!EffectHitGround) {
        return;
    }
    const std::size_t shown = showCopy(transform().position() + kHitGroundOffset);
    invoke("putAwayDust", kHitGroundSeconds, [this, shown] {
        if (engine::GameObject* o = copies_[shown].get()) {
            o->setActive(false);
        }
    });
}

}  // namespace velmora
