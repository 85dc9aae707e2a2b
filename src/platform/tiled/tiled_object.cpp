/*
 * Gives an object its name for error lines and finds its middle on the map. The middle comes in
 * two steps: an unrotated offset chosen by shape, which is then turned about the origin and added
 * to it.
 */
#include "platform/tiled/tiled_object.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The offset from the origin to the middle, before rotation.
TiledPoint localCentre(const TiledObject& object) {
    switch (object.shape) {
        case TiledObjectShape::Point:
            return {};
        case TiledObjectShape::Tile:
            // The origin is the bottom-left corner and y points down, so the middle lies at a
            // smaller y: a 32 by 32 tile gives (16, -16).
            return {object.width / 2.0, -object.height / 2.0};
        case TiledObjectShape::Polygon:
        case TiledObjectShape::Polyline: {
            // With no vertices, minmax_element returns end iterators, which must not be
            // dereferenced below.
            if (object.points.empty()) {
                return {};
            }
            auto [minX, maxX] = std::minmax_element(
                object.points.begin(), object.points.end(),
                [](const TiledPoint& a, const TiledPoint& b) { return a.x < b.x; });
            auto [minY, maxY] = std::minmax_element(
                object.points.begin(), object.points.end(),
                [](const TiledPoint& a, const TiledPoint& b) { return a.y < b.y; });
            // The middle of the bounds, not the average vertex: x values 0, 2 and 10 give 5, not
            // 4.
            return {(minX->x + maxX->x) / 2.0, (minY->y + maxY->y) / 2.0};
        }
        case TiledObjectShape::Rectangle:
        case TiledObjectShape::Ellipse:
        case TiledObjectShape::Text:
            break;
    }
    return {object.width / 2.0, object.height / 2.0};
}

}  // namespace

std::string TiledObject::describe() const {
    return "object " + std::to_string(id) + " \"" + name + "\"";
}

TiledPoint TiledObject::centrePx() const {
    TiledPoint local = localCentre(*this);
    if (rotation == 0.0) {
        return {x + local.x, y + local.y};
    }
    // With y pointing down this matrix turns clockwise on screen, as Tiled does.
    double radians = rotation * std::numbers::pi / 180.0;
    double c = std::cos(radians);
    double s = std::sin(radians);
    // A 40 by 20 rectangle has the offset (20, 10); turned by 90 degrees, c is 0 and s is 1, so
    // its middle is at (x - 10, y + 20).
    return {x + local.x * c - local.y * s, y + local.x * s + local.y * c};
}

}  // namespace engine
