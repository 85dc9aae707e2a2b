// The five worlds the twenty levels lie in, four levels to a world: each has
// its own sky and time of day, scenery and ground. A level's map names its
// world (the map property "world"); the level grid shows the worlds in the
// levels' order.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class World { Meadow, Shore, Cliffs, Caves, Castle };

inline constexpr std::array<World, 5> kWorlds = {World::Meadow, World::Shore, World::Cliffs,
                                                 World::Caves, World::Castle};
inline constexpr int kLevelsPerWorld = 4;

// "meadow", "shore", "cliffs", "caves", "castle": as maps name the world.
std::string_view worldName(World world);
std::optional<World> worldNamed(std::string_view name);

// What the player reads: "Candy Meadow", "Marshmallow Shore", ...
std::string_view worldTitle(World world);

// The world a level lies in by its place in the game: levels 1-4 the
// meadow, 5-8 the shore, and so on; a number outside 1 to 20 is held to
// the nearest world.
World worldOfLevel(int level);

}  // namespace velmora
