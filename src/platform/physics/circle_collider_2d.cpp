/*
 * Describes a circle by its offset and radius; hasShape compares the same fields exactly, so a
 * setting added to one belongs in both.
 */
#include "platform/physics/circle_collider_2d.hpp"

namespace engine {

ColliderShape CircleCollider2D::localShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = offset;
    s.radius = radius;
    return s;
}

bool CircleCollider2D::hasShape(const ColliderShape& shape) const {
    return shape.kind == ColliderShape::Kind::Circle && shape.center == offset &&
           shape.radius == radius;
}

}  // namespace engine
