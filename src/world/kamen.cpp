/*
 * Compares the distance to the object tagged Player on each physics step and, once it is below the
 * limit, switches the body to Dynamic.
 */
#include "world/kamen.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace velmora {

void Kamen::fixedUpdate() {
    if (stop) {
        return;
    }
    const engine::GameObject* player = scene().findWithTag("Player");
    if (player == nullptr) {
        return;
    }
    const float away = engine::distance(transform().position(), player->transform().position());
    if (away < static_cast<float>(distance)) {
        if (auto* body = getComponent<engine::Rigidbody2D>()) {
            body->setBodyType(engine::BodyType::Dynamic);
        }
        // Set even when no body was found, so the search ends then too.
        stop = true;
    }
}

}  // namespace velmora
