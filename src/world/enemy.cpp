/*
 * Finds the animator once in start; Puknutie triggers it if there is one and schedules the removal
 * either way.
 */
#include "world/enemy.hpp"

#include "platform/anim/animator.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace velmora {

void Enemy::start() {
    anim = getComponent<engine::Animator>();
}

void Enemy::Puknutie() {
    if (anim != nullptr) {
        anim->setTrigger("Puk");
    }
    scene().destroy(gameObject(), kBurstTime);
}

}  // namespace velmora
