/*
 * Switches the animator off at the start; each physics step within range then sets it by the run
 * status, and out of range it keeps its last state.
 */
#include "world/valec.hpp"

#include "core/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/transform.hpp"

namespace velmora {

void Valec::start() {
    // Looked up once, so a player created later is not noticed.
    player = scene().findWithTag("Player");
    anim = getComponent<engine::Animator>();
    if (anim != nullptr) {
        anim->setEnabled(false);
    }
}

void Valec::fixedUpdate() {
    const engine::GameObject* target = player.get();
    if (target == nullptr || anim == nullptr) {
        return;
    }
    if (engine::distance(transform().position(), target->transform().position()) < kRange) {
        anim->setEnabled(GameManager::Instance().CurrentStatus() != GameStatus::Dead);
    }
}

}  // namespace velmora
