// A level as the Tiled editor saved it, read into plain data for the level
// builder: the map's size and properties, its tilesets and its layers in
// drawing order. Only orthogonal, fixed-size maps are loaded.
//
// World units have y up and one tile per unit, with the map's bottom edge at
// y = 0: a point (px, py) in map pixels is at
// (px / tileWidth, height - py / tileHeight) in the world.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/tiled/tiled_color.hpp"
#include "platform/tiled/tiled_layer.hpp"
#include "platform/tiled/tiled_object.hpp"
#include "platform/tiled/tiled_property.hpp"
#include "platform/tiled/tiled_tileset.hpp"

namespace engine {

struct TiledMap {
    // As error lines name the map, e.g. "level03.tmj".
    std::string fileName;
    // The folder that the map's relative paths start from.
    std::filesystem::path directory;
    std::string className;
    int width = 0;  // in tiles
    int height = 0;
    int tileWidth = 0;  // in pixels
    int tileHeight = 0;
    std::optional<TiledColor> backgroundColor;
    std::vector<TiledProperty> properties;
    std::vector<TiledTileset> tilesets;  // ascending firstGid
    std::vector<TiledLayer> layers;      // bottom to top

    // The tileset that holds `gid` (flip bits cleared), or nullptr.
    const TiledTileset* tilesetFor(std::uint32_t gid) const;
    // The first layer called `name`, or nullptr.
    const TiledLayer* findLayer(std::string_view name) const;

    engine::Vec2 toWorld(TiledPoint px) const;
    // A size in pixels as a size in world units.
    engine::Vec2 sizeToWorld(double widthPx, double heightPx) const;
    // The object's middle in the world, its layer's offset included.
    engine::Vec2 objectCentreWorld(const TiledLayer& layer, const TiledObject& object) const;
    // The middle of the tile at (column, row), row 0 being the top row.
    engine::Vec2 tileCentreWorld(int column, int row) const;
};

}  // namespace engine
