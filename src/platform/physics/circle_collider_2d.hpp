// A round collider: the character's body, candies.
#pragma once

#include "platform/physics/collider_2d.hpp"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    // In the object's local units; a non-uniform scale uses the larger axis.
    float radius = 0.5f;

    ColliderShape localShape() const override;
    bool hasShape(const ColliderShape& shape) const override;
};

}  // namespace engine
