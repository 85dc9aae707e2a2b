// Private to the physics: lets two fixtures collide unless their objects'
// layers are set to ignore each other (Physics2D::setIgnoreLayerCollision).
#pragma once

#include <box2d/box2d.h>

namespace engine {

class LayerContactFilter : public b2ContactFilter {
  public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

}  // namespace engine
