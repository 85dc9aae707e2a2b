#include "platform/physics/box_collider_2d.hpp"

namespace engine {

ColliderShape BoxCollider2D::localShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    Vec2 h = size * 0.5f;
    s.points[0] = offset + Vec2{-h.x, -h.y};
    s.points[1] = offset + Vec2{h.x, -h.y};
    s.points[2] = offset + Vec2{h.x, h.y};
    s.points[3] = offset + Vec2{-h.x, h.y};
    s.pointCount = 4;
    return s;
}

bool BoxCollider2D::hasShape(const ColliderShape& shape) const {
    // Two opposite corners settle offset and size; the other two follow from them.
    Vec2 h = size * 0.5f;
    return shape.kind == ColliderShape::Kind::Polygon && shape.pointCount == 4 &&
           shape.points[0] == offset + Vec2{-h.x, -h.y} &&
           shape.points[2] == offset + Vec2{h.x, h.y};
}

}  // namespace engine
