/*
 * Finds tilesets and layers, and converts Tiled's pixels, with y pointing down, to world units of
 * one tile with y pointing up. Positions go through toWorld, which flips y; sizes are only scaled.
 */
#include "platform/tiled/tiled_map.hpp"

namespace engine {

const TiledTileset* TiledMap::tilesetFor(std::uint32_t gid) const {
    // Tilesets are in ascending firstGid, so the last one starting at or
    // before gid is the only one that can hold it.
    const TiledTileset* candidate = nullptr;
    for (const TiledTileset& tileset : tilesets) {
        if (static_cast<std::uint32_t>(tileset.firstGid) > gid) {
            break;
        }
        candidate = &tileset;
    }
    // The candidate may end before gid, when gid lies in a gap between tilesets or past the last
    // one.
    if (candidate == nullptr || !candidate->contains(gid)) {
        return nullptr;
    }
    return candidate;
}

// When several layers share a name, the first in the list wins.
const TiledLayer* TiledMap::findLayer(std::string_view name) const {
    for (const TiledLayer& layer : layers) {
        if (layer.name == name) {
            return &layer;
        }
    }
    return nullptr;
}

engine::Vec2 TiledMap::toWorld(TiledPoint px) const {
    // In a map 10 tiles high with 32-pixel tiles, y = 64 becomes 10 - 2 = 8.
    return {static_cast<float>(px.x / tileWidth), static_cast<float>(height - px.y / tileHeight)};
}

engine::Vec2 TiledMap::sizeToWorld(double widthPx, double heightPx) const {
    return {static_cast<float>(widthPx / tileWidth), static_cast<float>(heightPx / tileHeight)};
}

engine::Vec2 TiledMap::objectCentreWorld(const TiledLayer& layer, const TiledObject& object) const {
    TiledPoint centre = object.centrePx();
    return toWorld({centre.x + layer.offsetX, centre.y + layer.offsetY});
}

engine::Vec2 TiledMap::tileCentreWorld(int column, int row) const {
    return {static_cast<float>(column + 0.5), static_cast<float>(height - row - 0.5)};
}

}  // namespace engine
