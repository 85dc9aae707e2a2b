// A rectangle of whole output pixels: [x, x+w) x [y, y+h).
#pragma once

#include <algorithm>

namespace engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr bool operator==(const PixelRect&) const = default;
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr int right() const { return x + w; }
    constexpr int bottom() const { return y + h; }
    // Widening w before the multiplication keeps large sides from overflowing int.
    constexpr long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }

    // The smallest rectangle holding both (an empty one adds nothing).
    constexpr PixelRect united(const PixelRect& o) const {
        if (o.empty()) {
            return *this;
        }
        if (empty()) {
            return o;
        }
        const int x0 = std::min(x, o.x);
        const int y0 = std::min(y, o.y);
        return {x0, y0, std::max(right(), o.right()) - x0, std::max(bottom(), o.bottom()) - y0};
    }

    // Rectangles that do not meet give an empty result, not a negative size: [0, 4) and [10, 12)
    // in x give x0 = 10, x1 = 4 and w = max(0, -6) = 0.
    constexpr PixelRect intersected(const PixelRect& o) const {
        const int x0 = std::max(x, o.x);
        const int y0 = std::max(y, o.y);
        const int x1 = std::min(right(), o.right());
        const int y1 = std::min(bottom(), o.bottom());
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
};

}  // namespace engine
