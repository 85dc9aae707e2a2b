// Private to the physics: one contact that began during a Box2D step, kept
// until the step is over and the contact can be delivered.
#pragma once

#include <array>

#include "platform/engine/math.hpp"

namespace engine {

class Collider2D;

struct BeginContactRecord {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    bool trigger = false;
    // Solid contacts only: the touching points and the normal from a to b.
    int pointCount = 0;
    std::array<Vec2, 2> points{};
    Vec2 normal;
};

}  // namespace engine
