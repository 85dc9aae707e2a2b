// A rectangular collider centred on the object (plus the offset): ground
// blocks, platforms, trigger zones.
#pragma once

#include "platform/physics/collider_2d.hpp"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    // Full width and height in the object's local units.
    Vec2 size{1.0f, 1.0f};

    ColliderShape localShape() const override;
    bool hasShape(const ColliderShape& shape) const override;
};

}  // namespace engine
