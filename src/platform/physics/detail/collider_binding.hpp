// Private to the physics: what the world keeps for each enabled collider,
// and what its fixture was built from, so that a change can be seen at the
// next physics step. Only src/platform/physics sources include this.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "platform/engine/math.hpp"
#include "platform/physics/collider_shape.hpp"

namespace engine {

class Collider2D;
class Transform;
class PhysicsWorld;
class Rigidbody2D;

struct ColliderBinding {
    // Where the object stands in the world. A collider on a body only
    // keeps the scale: the body carries it.
    struct Pose {
        Vec2 position;
        float rotation = 0.0f;
        Vec2 scale;
        bool operator==(const Pose&) const = default;
    };

    PhysicsWorld* world = nullptr;
    Collider2D* owner = nullptr;
    Transform* transform = nullptr;  // the owner's
    // Order of enabling: the order of query results.
    std::uint64_t serial = 0;
    // Null while the shape is degenerate (no size, too few corners).
    b2Fixture* fixture = nullptr;
    // The Box2D body that holds the fixture.
    b2Body* body = nullptr;
    // Null for a static collider.
    Rigidbody2D* rigidbody = nullptr;
    // Which of the shared static bodies holds it, or -1.
    int groundChunk = -1;
    // A static collider that the game has moved lives on a body of its own.
    bool movable = false;
    // Counted among the watchers of its transform and their parents (static only).
    bool watched = false;
    b2Body* ownBody = nullptr;

    // The transform's version for a static collider; for one on a body, the
    // versions of the links between it and the body's object.
    std::uint64_t transformVersion = 0;
    Pose pose;
    ColliderShape shape;
};

}  // namespace engine
