/*
 * Moves colliders by setting their transforms directly, one step of speed times delta time per
 * physics step. The layer mask built in start decides what is found, and the tag then decides the
 * speed, the goal and whether the game state matters.
 */
#include "player/magnet_area.hpp"

#include <vector>

#include "core/game_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"

namespace velmora {

void MagnetArea::start() {
    mask = engine::Layers::bit(engine::Layers::nameToLayer("Point"));
}

void MagnetArea::fixedUpdate() {
    const engine::Vec3 p = transform().position();
    // Found anew every step: what it holds may be gone by the next one.
    engine::Physics2D::overlapCircleAll(p.xy(), MagnetRange, mask, found_);
    const std::vector<engine::Collider2D*>& hitCollidersFound = found_;
    if (hitCollidersFound.empty()) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const GameManager& game = GameManager::Instance();
    for (engine::Collider2D* collider : hitCollidersFound) {
        if (collider == nullptr) {
            continue;
        }
        engine::Transform& target = collider->transform();
        const engine::GameObject& object = collider->gameObject();
        const engine::Vec3 from = target.position();
        if (object.compareTag("Point")) {
            // Only candies depend on the power-up; the creature branch does not ask for it.
            if (game.CurrentPlayMod() != PlayMod::Magnet) {
                continue;
            }
            // With a 0.02 s step a candy 8 units away moves 0.9 units and one 20 units away 0.6;
            // at exactly 10 the far speed applies.
            float speed = engine::distance(p, from) < kNearDistance ? kNearSpeed : kFarSpeed;
            target.setPosition(engine::moveTowards(from, p, speed * dt));
        } else if (object.compareTag("Enemy") || object.compareTag("EnemyTeren")) {
            // The goal is relative to the magnet: with p at (2, 1) a creature heads for (17, 31).
            engine::Vec3 to = game.CurrentStatus() == GameStatus::Dead ? p + kDeadDrift : p;
            target.setPosition(engine::moveTowards(from, to, kCreatureSpeed * dt));
        }
    }
}

}  // namespace velmora
