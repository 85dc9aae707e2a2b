// A tileset of a Tiled map, embedded in the map or read from a .tsj file
// beside it. A gid g belongs to the tileset when firstGid <= g and its local
// id g - firstGid names one of the tileset's tiles. Images are only named here;
// their pixels are loaded by whoever draws them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tiled/tiled_property.hpp"

namespace engine {

// A tile that carries more than its place in the image: a type, properties, or
// its own image in a collection-of-images tileset.
struct TiledTile {
    int id = 0;  // local to the tileset
    // What Tiled 1.8 and 1.10 write as "type" and 1.9 as "class".
    std::string type;
    std::vector<TiledProperty> properties;
    std::string image;
    std::filesystem::path imagePath;
    int imageWidth = 0;
    int imageHeight = 0;
};

struct TiledTileset {
    int firstGid = 1;
    std::string name;
    std::string className;
    // The .tsj path as the map writes it; empty for an embedded tileset.
    std::string source;
    int tileWidth = 0;
    int tileHeight = 0;
    int tileCount = 0;
    int columns = 0;
    int margin = 0;
    int spacing = 0;
    // The image as written (relative to the file that holds the tileset) and
    // resolved against the map's folder; both empty for a collection of images.
    std::string image;
    std::filesystem::path imagePath;
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<TiledProperty> properties;
    std::vector<TiledTile> tiles;  // ascending id

    // `tileset "ground"`, as error lines name it.
    std::string describe() const;

    // The tile with local id `id` if the file says anything about it, or nullptr.
    const TiledTile* findTile(int id) const;
    // Whether `gid` (flip bits cleared) is one of this tileset's tiles.
    bool contains(std::uint32_t gid) const;
    // How many gids from firstGid on the tileset claims.
    std::uint32_t gidSpan() const;
};

}  // namespace engine
