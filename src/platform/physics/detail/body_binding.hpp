// Private to the physics: what the world keeps for each Rigidbody2D. Only
// src/platform/physics sources include this (it brings in Box2D).
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "platform/physics/rigidbody_2d.hpp"

namespace engine {

class PhysicsWorld;

struct BodyBinding {
    PhysicsWorld* world = nullptr;
    Rigidbody2D* owner = nullptr;
    b2Body* body = nullptr;
    // The transform's version when the body and the transform last agreed;
    // a different one means the game moved the object.
    std::uint64_t syncedVersion = 0;
    bool appliedFreezeRotation = false;
};

inline b2BodyType toB2BodyType(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace engine
