// The level grid's bands: each level button takes its world's colour, four
// levels to a world, and the five worlds' colours differ.
#include "menus/world_band.hpp"

#include <gtest/gtest.h>

#include <set>

#include "menus/button_level.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

using WorldBandTest = test::CoreFixture;

// Opens a new Menu scene holding a single level button and gives back the colour of its band. The
// colour is returned by value, because the sprite belongs to a scene that the next call replaces.
engine::Color bandOfLevel(int level) {
    engine::UiSprite* band = nullptr;
    engine::Engine::instance().scenes().openNow("Menu", 21, [&](engine::Scene& s) {
        engine::GameObject& button = s.createObject("LevelButton");
        button.addComponent<ButtonLevel>().SetLevel(level);
        band = &s.createObject("WorldBand", &button).addComponent<engine::UiSprite>();
        button.addComponent<WorldBand>().Band = band;
    });
    // The level and the band are both in place before this frame runs, and the colour is read only
    // after it.
    engine::Engine::instance().runHeadlessFrames(1);
    return band->color;
}

TEST_F(WorldBandTest, EachButtonTakesItsWorldsColour) {
    struct Case {
        int level;
        World world;
    };
    // With four levels to a world the index is (level - 1) / 4, so level 4 gives 0 and level 5
    // gives 1. The pairs 4, 5 and 12, 13 sit on either side of a boundary.
    const Case cases[] = {{1, World::Meadow},  {4, World::Meadow}, {5, World::Shore},
                          {12, World::Cliffs}, {13, World::Caves}, {20, World::Castle}};
    for (const Case& c : cases) {
        EXPECT_EQ(bandOfLevel(c.level), WorldBand::colourOf(c.world)) << "level " << c.level;
    }
}

TEST_F(WorldBandTest, TheWorldsColoursDiffer) {
    std::set<std::uint32_t> seen;
    for (World world : kWorlds) {
        const engine::Color c = WorldBand::colourOf(world);
        // Packs the colour into one integer that a set can order, eight bits a channel. Fractions
        // are cut off, so 0.5 becomes 127, and colours closer than one such step may count as the
        // same.
        seen.insert(static_cast<std::uint32_t>(c.r * 255) << 16 |
                    static_cast<std::uint32_t>(c.g * 255) << 8 |
                    static_cast<std::uint32_t>(c.b * 255));
    }
    EXPECT_EQ(seen.size(), kWorlds.size());
}

}  // namespace
}  // namespace velmora
