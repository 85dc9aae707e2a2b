// The levels' maps, each read at most once a process: the build list needs
// only their names, which come from the maps' headers, and a level's scene
// reads its whole map the first time it is built and keeps the level, so a
// restart, a replay and the menu's list read nothing again. A map that
// changes on disk (its size or time) is read afresh.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "scenes/tiled_level.hpp"

namespace velmora {

class LevelMaps {
  public:
    // The map's "name" property; nothing when it has none or cannot be read
    // (building the level reports why).
    static std::optional<std::string> nameIn(const std::filesystem::path& file);
    // The level the map describes; throws engine::TiledError when it cannot be used.
    static const TiledLevel& level(const std::filesystem::path& file);
    // Forgets every map read (tests, which write maps of their own).
    static void forget();
};

}  // namespace velmora
