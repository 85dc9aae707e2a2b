// One object placed on an object layer: its type names what it is (candy, a
// creature, a spring ...) and its properties fill that thing's settings.
// Coordinates are map pixels with y down, as Tiled writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tiled/tiled_flips.hpp"
#include "platform/tiled/tiled_property.hpp"

namespace engine {

struct TiledPoint {
    double x = 0.0;
    double y = 0.0;

    constexpr bool operator==(const TiledPoint&) const = default;
};

enum class TiledObjectShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text, Tile };

struct TiledObject {
    int id = 0;
    std::string name;
    // What Tiled 1.8 and 1.10 write as "type" and 1.9 as "class".
    std::string type;
    TiledObjectShape shape = TiledObjectShape::Rectangle;
    // The origin: the top-left corner of a rectangle, ellipse or text, but the
    // bottom-left corner of a tile object; the first vertex's reference point
    // for a polygon or polyline.
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    // Degrees clockwise on screen, about the origin.
    double rotation = 0.0;
    bool visible = true;
    // Tile objects only: the tile, its flip bits cleared, and its flips.
    std::uint32_t gid = 0;
    TiledFlips flips;
    // Polygons and polylines: vertices relative to the origin.
    std::vector<TiledPoint> points;
    // Text objects only.
    std::string text;
    std::vector<TiledProperty> properties;

    // `object 17 "stone"`, as error lines name it.
    std::string describe() const;

    // The middle of the object in map pixels, rotation included: the centre
    // of the box for rectangles, ellipses, texts and tiles, the point itself
    // for a point, the middle of the vertices' bounds for polygons and polylines.
    TiledPoint centrePx() const;

    // Tiled turns clockwise with y down; the world turns anticlockwise with y up.
    double worldRotationDegrees() const { return -rotation; }
};

}  // namespace engine
