// The game's door to the physics of the active scene: queries, gravity and
// which layers collide. Gravity and the layer matrix are process-wide
// settings, like the layer names; each scene's world follows them.
#pragma once

#include <vector>

#include "platform/engine/layers.hpp"
#include "platform/engine/math.hpp"

namespace engine {

class Collider2D;

class Physics2D {
  public:
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

    // Every enabled collider (triggers included) on a layer of `mask` that
    // overlaps the circle, in the order the colliders were enabled. Sees the
    // colliders where the last physics step (or syncTransforms) put them.
    static std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius, LayerMask mask);
    // The same into `found`, which is cleared first: a list kept from step
    // to step makes the query allocate nothing once warm.
    static void overlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                 std::vector<Collider2D*>& found);
    // Moves the physics to what the game did to the transforms since the
    // last step, without stepping (physics steps do it by themselves).
    static void syncTransforms();

    static Vec2 gravity();
    static void setGravity(Vec2 gravity);

    // Colliders on these two layers pass through each other. Applies to
    // contacts that begin afterwards; queries are not affected.
    static void setIgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);

    // Default gravity, every layer colliding with every layer (tests, start-up).
    static void resetSettings();
};

}  // namespace engine
