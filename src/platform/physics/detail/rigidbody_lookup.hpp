// Private to the physics: which body a collider belongs to.
#pragma once

#include "platform/engine/game_object.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace engine {

// The Rigidbody2D of the object or of its nearest parent that has one,
// skipping `exclude` and bodies being destroyed; null for static geometry.
inline Rigidbody2D* findAttachedRigidbody(const GameObject& object,
                                          const Rigidbody2D* exclude = nullptr) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
            if (rb != nullptr && rb != exclude && !rb->destroyed()) {
                return rb;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
