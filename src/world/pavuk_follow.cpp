/*
 * Looks the player up once in start, then on each physics step within range moves towards the
 * player's x and z by a capped distance, at most 0.2 units for a step of 0.02 s.
 */
#include "world/pavuk_follow.hpp"

#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"

namespace velmora {

void PavukFollow::start() {
    player = scene().findWithTag("Player");
}

void PavukFollow::fixedUpdate() {
    const engine::GameObject* target = player.get();
    if (target == nullptr) {
        return;
    }
    engine::Transform& self = transform();
    const engine::Vec3 at = self.position();
    const engine::Vec3 playerAt = target->transform().position();
    // The full distance counts, height included, and exactly 40 is already out of range.
    if (engine::distance(at, playerAt) >= kRange) {
        return;
    }
    // Set directly: the spider's collider follows its object.
    self.setPosition(engine::moveTowards(at, {playerAt.x, at.y, playerAt.z},
                                         kSpeed * engine::Time::deltaTime()));
}

}  // namespace velmora
