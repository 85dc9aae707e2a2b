/*
 * Gives the corners, shifted by the collider's offset, as a polygon outline in the order they were
 * listed; too many corners give one without points.
 */
#include "platform/physics/polygon_collider_2d.hpp"

#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/storage/log.hpp"

namespace engine {

ColliderShape PolygonCollider2D::localShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    if (points.size() > static_cast<std::size_t>(kMaxPoints)) {
        // The flag is mutable so that this const method can warn once per collider, however often
        // it is called.
        if (!warned_) {
            warned_ = true;
            Log::warning("polygon collider on '" + gameObject().name() + "' has " +
                         std::to_string(points.size()) + " corners, at most " +
                         std::to_string(kMaxPoints) + " are allowed: it has no shape");
        }
        return s;
    }
    for (Vec2 p : points) {
        s.points[static_cast<std::size_t>(s.pointCount++)] = offset + p;
    }
    return s;
}

}  // namespace engine
