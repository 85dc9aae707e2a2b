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

}  // namespace engine
