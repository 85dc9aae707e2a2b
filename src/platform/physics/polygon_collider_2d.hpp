// A convex collider of 3 to 8 corners (slopes, spikes). The corners may come
// in any order; a concave outline is replaced by its convex hull. With fewer
// than 3 distinct corners or more than 8 the collider has no shape (logged
// once) and causes no contacts.
#pragma once

#include <vector>

#include "platform/physics/collider_2d.hpp"

namespace engine {

class PolygonCollider2D : public Collider2D {
  public:
    static constexpr int kMaxPoints = ColliderShape::kMaxPoints;

    // Corners in the object's local units.
    std::vector<Vec2> points;

    ColliderShape localShape() const override;

  private:
    mutable bool warned_ = false;
};

}  // namespace engine
