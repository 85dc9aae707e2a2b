// Reads a level saved by the Tiled editor as JSON (.tmj), with its external
// JSON tilesets (.tsj), into a TiledMap.
//
// It reads what Tiled writes: csv or base64 tile data, uncompressed or with
// zlib or gzip; tile ids with their flip bits split off; embedded and external
// tilesets; object types written as "type" (Tiled 1.8, 1.10) or "class" (1.9);
// typed custom properties; rectangle, ellipse, point, polygon, polyline, text
// and tile objects. Group layers are flattened (see TiledLayer).
//
// A map that the game cannot use is refused with a TiledError whose text is
// one line naming the file, the layer, tileset or object and the field. It
// never guesses: infinite maps, other orientations, zstd data, XML tilesets,
// object templates, paths outside the map's folder and gids that belong to no
// tileset are all refused.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/tiled/tiled_map.hpp"

namespace engine {

// Error lines name the file by its file name ("level03.tmj").
TiledMap loadTiledMap(const std::filesystem::path& file);

// The map's size and its own properties, without its tilesets and layers:
// what a list of levels needs, for a fraction of the work. Refused as
// loadTiledMap refuses the header and the properties; the rest is not checked.
TiledMap loadTiledMapHeader(const std::filesystem::path& file);

// A map already in memory: relative paths start from `baseDir`, error lines
// name it `fileName`.
TiledMap parseTiledMap(std::string_view json, const std::filesystem::path& baseDir,
                       std::string_view fileName);

}  // namespace engine
