// What a collision contact hands to the components of each side, seen from
// that side: the other object, its collider and body, and where they touch.
#pragma once

#include <vector>

#include "platform/engine/math.hpp"

namespace engine {

class GameObject;
class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;
    // Points from the other collider towards the receiver: a character
    // landing on the ground gets (0, 1).
    Vec2 normal;
};

struct Collision2D {
    GameObject* gameObject = nullptr;      // the other object
    Collider2D* collider = nullptr;        // the other object's collider
    Collider2D* otherCollider = nullptr;   // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;      // the other collider's body; null when static
    std::vector<ContactPoint2D> contacts;  // one or two points
};

}  // namespace engine
