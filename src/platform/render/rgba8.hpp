// A colour as the graphics library takes it: four 8-bit channels, rounded
// once from the float colour when a shape is made, not again for each of
// its corners every frame.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/engine/math.hpp"
#include "platform/render/color.hpp"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr bool operator==(const Rgba8&) const = default;

    static Rgba8 of(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
    constexpr Color color() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }
    constexpr bool opaque() const { return a == 255; }

  private:
    static std::uint8_t channel(float v) {
        return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
    }
};

}  // namespace engine
