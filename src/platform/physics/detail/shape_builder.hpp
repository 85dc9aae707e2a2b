// Private to the physics: turns a collider's local outline into a Box2D
// shape in its body's frame, through the object's transform (scale,
// rotation, position, parents). Refuses outlines that Box2D would assert on.
#pragma once

#include <box2d/box2d.h>

#include "platform/engine/transform.hpp"
#include "platform/physics/collider_shape.hpp"

namespace engine {

class ShapeBuilder {
  public:
    // The shape, or null when the outline is degenerate. Valid until the next build.
    const b2Shape* build(const ColliderShape& shape, const Transform& transform,
                         const b2Transform& bodyFrame);

    // True when the points (any order) make a convex polygon Box2D accepts;
    // fills `out` with it.
    static bool makeConvex(const b2Vec2* points, int count, b2PolygonShape& out);

  private:
    b2CircleShape circle_;
    b2PolygonShape polygon_;
};

}  // namespace engine
