#include "platform/physics/circle_collider_2d.hpp"

namespace engine {

ColliderShape CircleCollider2D::localShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = offset;
    s.radius = radius;
    return s;
}

}  // namespace engine
