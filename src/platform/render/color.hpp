// An RGBA colour with float channels 0..1.
#pragma once

#include <cstdint>

namespace engine {

// Holds a colour as plain floats; each helper returns a new value and leaves the original alone.
// Channels are not clamped here, so scaling by more than 1 can leave the 0..1 range.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;

    // From 0xRRGGBB.
    static constexpr Color hex(std::uint32_t rgb, float alpha = 1.0f) {
        // For 0x8fd3ff the red byte is 0x8f = 143, which gives 143 / 255 = 0.56.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color scaled(float k) const { return {r * k, g * k, b * k, a}; }
    // Alpha is mixed like the other channels. A t outside 0..1 extrapolates beyond x or y.
    static constexpr Color mix(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
