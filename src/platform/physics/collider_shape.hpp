// The outline of a collider in its object's local space (offset included,
// before the object's scale, rotation and position). Each collider kind
// describes itself this way, so the physics world never needs to know the kind.
#pragma once

#include <array>

#include "platform/engine/math.hpp"

namespace engine {

struct ColliderShape {
    // Box2D's limit on polygon corners.
    static constexpr int kMaxPoints = 8;
    enum class Kind { Circle, Polygon };

    Kind kind = Kind::Circle;
    Vec2 center;  // circle
    float radius = 0.0f;
    std::array<Vec2, kMaxPoints> points{};  // polygon, any order
    int pointCount = 0;

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
