/*
 * Each physics step measures the distance to the object tagged Player; the first one under 40
 * units calls VypalZDela and sets stop, which ends all further checks.
 */
#include "world/delo.hpp"

#include "platform/anim/animator.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace velmora {

void Delo::fixedUpdate() {
    if (stop) {
        return;
    }
    // Looked up every step: the cannon may be placed before the player exists.
    const engine::GameObject* player = scene().findWithTag("Player");
    if (player == nullptr) {
        return;
    }
    if (engine::distance(transform().position(), player->transform().position()) < kRange) {
        VypalZDela();
        stop = true;
    }
}

// The once-only rule lives in fixedUpdate: this method neither reads nor sets stop, so every
// direct call fires.
void Delo::VypalZDela() {
    if (Hviezdica) {
        engine::GameObject& star = scene().instantiate(*Hviezdica, transform().position(), 0.0f);
        if (auto* body = star.getComponent<engine::Rigidbody2D>()) {
            body->addForce({kShotForce, 0.0f}, engine::ForceMode2D::Force);
        }
        scene().destroy(star, kProjectileLifetime);
    }
    // Runs even when no projectile is set.
    if (auto* anim = getComponent<engine::Animator>()) {
        anim->setTrigger("run");
    }
}

}  // namespace velmora
