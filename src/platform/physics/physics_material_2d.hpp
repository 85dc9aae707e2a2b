// How a collider's surface behaves in a contact: friction and bounciness.
// Shared between colliders; swapping a collider's material takes effect on
// the contacts it already has.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct PhysicsMaterial2D {
    std::string name;
    float friction = 0.4f;
    // 0 keeps nothing of the speed of impact, 1 bounces back at full speed.
    float bounciness = 0.0f;
};

using PhysicsMaterialRef = std::shared_ptr<const PhysicsMaterial2D>;

inline PhysicsMaterialRef makePhysicsMaterial(std::string name, float friction, float bounciness) {
    return std::make_shared<const PhysicsMaterial2D>(
        PhysicsMaterial2D{std::move(name), friction, bounciness});
}

}  // namespace engine
