/*
 * Lends out dust copies from a list that grows on demand. A landing takes a hidden copy, moves it
 * under the feet and shows it; a new one is made only when no living copy is hidden. The index
 * that showCopy returns ties the copy to the timer that hides it again.
 */
#include "player/effect_manager.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/transform.hpp"

namespace velmora {

void EffectManager::awake() {
    circle = getComponent<engine::CircleCollider2D>();
}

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
        // Refilling an emptied slot leaves the other indices alone, which pending timers still
        // hold.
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
    const std::size_t shown = showCopy(feet());
    // The copy is looked up again when the timer fires, so one destroyed meanwhile is skipped.
    invoke("putAwayDust", kHitGroundSeconds, [this, shown] {
        if (engine::GameObject* o = copies_[shown].get()) {
            o->setActive(false);
        }
    });
}

engine::Vec3 EffectManager::feet() const {
    const engine::Vec3 at = transform().position();
    const engine::CircleCollider2D* c = circle.get();
    if (c == nullptr) {
        return at + kHitGroundOffset;
    }
    // The circle grows with the larger axis of the scale, as the physics sizes it.
    const engine::Vec3 scale = transform().lossyScale();
    // With scale (1, -2), radius 0.5, no offset and y at 3, grown is 2 and the feet are at 3 - 1 =
    // 2.
    const float grown = std::max(std::fabs(scale.x), std::fabs(scale.y));
    return {at.x + c->offset.x * scale.x, at.y + c->offset.y * scale.y - c->radius * grown, at.z};
}

}  // namespace velmora
