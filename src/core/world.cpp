/*
 * Answers all lookups between worlds, names, titles and level numbers from constant tables. A
 * world indexes its row directly, while a name is searched for.
 */
#include "core/world.hpp"

#include <algorithm>

namespace velmora {

namespace {

struct WorldNames {
    World world;
    std::string_view name;
    std::string_view title;
};

// Rows must stay in the enum's order, because namesOf uses the world's value as the index.
constexpr std::array<WorldNames, kWorlds.size()> kNames{{
    {World::Meadow, "meadow", "Candy Meadow"},
    {World::Shore, "shore", "Marshmallow Shore"},
    {World::Cliffs, "cliffs", "Caramel Cliffs"},
    {World::Caves, "caves", "Truffle Caves"},
    {World::Castle, "castle", "Sugar Castle"},
}};

const WorldNames& namesOf(World world) {
    return kNames[static_cast<std::size_t>(world)];
}

}  // namespace

std::string_view worldName(World world) {
    return namesOf(world).name;
}

// The match is exact, case included; an unknown name gives nullopt.
std::optional<World> worldNamed(std::string_view name) {
    for (const WorldNames& w : kNames) {
        if (w.name == name) {
            return w.world;
        }
    }
    return std::nullopt;
}

std::string_view worldTitle(World world) {
    return namesOf(world).title;
}

World worldOfLevel(int level) {
    const int last = static_cast<int>(kWorlds.size()) - 1;
    // Level 4 gives 3 / 4 = 0 and level 5 gives 4 / 4 = 1; level 21 gives 5, held to 4.
    const int index = std::clamp((level - 1) / kLevelsPerWorld, 0, last);
    return kWorlds[static_cast<std::size_t>(index)];
}

}  // namespace velmora
