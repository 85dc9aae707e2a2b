// A level read from its Tiled map: the map's properties tune the LevelSetup,
// the "Ground" tile layer becomes solid blocks with a frosted edge on their
// open tops, and each object of the "Objects" layer becomes the prefab its
// type names, set up by its properties.
//
// The whole map is checked before anything is placed: a map the game cannot
// use is refused with one TiledError line naming the file, the layer or object
// (id and name) and the field, and a refused map places nothing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/tiled/tiled_layer.hpp"
#include "platform/tiled/tiled_map.hpp"
#include "scenes/level_scene.hpp"

namespace velmora {

// The "Objects" layer's types that place something ("PlayerStart" places the player).
const std::vector<std::string>& tiledLevelObjectTypes();

// A rectangle of ground tiles in tile columns and rows (row 0 is the top),
// with the stretches of its top row that have no ground tile above them.
struct GroundBlock {
    struct Span {
        int column = 0;
        int columns = 0;
        constexpr bool operator==(const Span&) const = default;
    };

    int column = 0;
    int row = 0;
    int columns = 0;
    int rows = 0;
    std::vector<Span> openTop;

    bool operator==(const GroundBlock&) const = default;
};

// Every non-empty tile of `layer` in as few blocks as the rule gives: the
// longest horizontal runs of each row, and a run stacked on the run below it
// when both span the same columns. Ordered by top row, then column.
std::vector<GroundBlock> mergeGroundTiles(const engine::TiledLayer& layer);

struct TiledLevel {
    // The map's "name" property; empty when the map has none.
    std::string name;
    LevelSetup setup;
    // Places exactly what was checked; it cannot fail any more.
    CourseBuilder course;

    // Throws TiledError when the map cannot be used.
    static TiledLevel fromMap(const engine::TiledMap& map);
    // loadTiledMap, then fromMap.
    static TiledLevel load(const std::filesystem::path& file);
};

// The two halves of TiledLevel::fromMap; each checks the whole map.
LevelSetup levelSetupFromMap(const engine::TiledMap& map);
CourseBuilder courseFromMap(const engine::TiledMap& map);

}  // namespace velmora
