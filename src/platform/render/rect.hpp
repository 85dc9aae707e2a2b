// An axis-aligned rectangle of floats, in whatever coordinates it is used in.
#pragma once

#include "platform/engine/math.hpp"

namespace engine {

// An axis-aligned rectangle in the current coordinates: [x, x+w] x [y, y+h].
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr bool operator==(const Rect&) const = default;
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    static constexpr Rect centered(Vec2 c, Vec2 size) {
        return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }
};

}  // namespace engine
