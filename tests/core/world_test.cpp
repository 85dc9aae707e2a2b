// The five worlds: four levels each in the game's order, and the names maps give them.
#include "core/world.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

// The cases take the first and last level of worlds, where an off-by-one would show: 4 is still
// Meadow and 5 is already Shore. Levels below 1 fall to the first world and levels above 20 to the
// last.
TEST(WorldTest, FourLevelsToAWorldInOrder) {
    struct Case {
        int level;
        World world;
    };
    const Case cases[] = {{1, World::Meadow},  {4, World::Meadow},  {5, World::Shore},
                          {8, World::Shore},   {9, World::Cliffs},  {12, World::Cliffs},
                          {13, World::Caves},  {16, World::Caves},  {17, World::Castle},
                          {20, World::Castle}, {0, World::Meadow},  {-7, World::Meadow},
                          {21, World::Castle}, {999, World::Castle}};
    for (const Case& c : cases) {
        EXPECT_EQ(worldOfLevel(c.level), c.world) << "level " << c.level;
    }
}

// Going from world to name and back also proves that the names differ, since a shared name could
// lead back to only one world.
TEST(WorldTest, EveryWorldIsNamedAndFoundByItsName) {
    for (World world : kWorlds) {
        const std::string_view name = worldName(world);
        EXPECT_FALSE(name.empty());
        EXPECT_FALSE(worldTitle(world).empty());
        EXPECT_EQ(worldNamed(name), world) << name;
    }
    EXPECT_EQ(worldNamed("Meadow"), std::nullopt) << "names are matched exactly";
    EXPECT_EQ(worldNamed(""), std::nullopt);
    EXPECT_EQ(worldNamed("moon"), std::nullopt);
}

}  // namespace
}  // namespace velmora
