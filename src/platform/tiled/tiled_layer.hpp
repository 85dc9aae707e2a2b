// One layer of a Tiled map. Group layers are flattened away: their children
// appear in the map's layer list in drawing order, each carrying the group's
// offset, visibility, opacity and parallax folded into its own, and the
// group names in `group`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tiled/tiled_flips.hpp"
#include "platform/tiled/tiled_object.hpp"
#include "platform/tiled/tiled_property.hpp"

namespace engine {

enum class TiledLayerKind { Tiles, Objects, Image };

struct TiledLayer {
    TiledLayerKind kind = TiledLayerKind::Tiles;
    int id = 0;
    std::string name;
    std::string className;
    // The enclosing groups' names, outermost first, joined by "/"; empty at top level.
    std::string group;
    bool visible = true;
    double opacity = 1.0;
    // Pixels, the enclosing groups' offsets included.
    double offsetX = 0.0;
    double offsetY = 0.0;
    double parallaxX = 1.0;
    double parallaxY = 1.0;
    std::vector<TiledProperty> properties;

    // Tile layers: width x height tiles, row by row from the top-left; each
    // gid has its flip bits cleared (0 is no tile) and its flips sit in `flips`.
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> gids;
    std::vector<TiledFlips> flips;

    // Object layers.
    std::vector<TiledObject> objects;

    // Image layers: the path as written (relative to the map), and resolved
    // against the map's folder; both empty when the layer has no image.
    std::string image;
    std::filesystem::path imagePath;
    bool repeatX = false;
    bool repeatY = false;

    // `layer 2 "Ground"`, as error lines name it.
    std::string describe() const;

    // Column 0 is the left edge, row 0 the top; 0 outside the layer.
    std::uint32_t gidAt(int column, int row) const;
    TiledFlips flipsAt(int column, int row) const;
};

}  // namespace engine
