// Levels built from their Tiled maps: the fixture map in
// tiled_level_maps/fixture.tmj holds one object of each type on a ground with
// a gap and a step (hand-written; its "Decor" layer has one tile, which must
// not become ground). Also the ground's merging into blocks, the maps that are
// refused, where the game finds its assets, and the build list's use of the maps.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/storage/log.hpp"
#include "platform/tiled/tiled_error.hpp"
#include "platform/tiled/tiled_map_loader.hpp"
#include "player/effect_script.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/build_list.hpp"
#include "scenes/demo_course.hpp"
#include "scenes/game_layers.hpp"
#include "scenes/level_builder.hpp"
#include "scenes/tiled_level.hpp"
#include "support/game/core_fixture.hpp"
#include "world/kamen.hpp"
#include "world/show_hint_panel.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::loadTiledMap;
using engine::parseTiledMap;
using engine::TiledError;
using engine::TiledLayer;
using engine::TiledMap;
using engine::TiledObject;
using engine::Vec2;

// Places are compared in world units as floats. The largest coordinate here is 58.5, where
// neighbouring floats lie about 0.000004 apart, so this leaves room for rounding and is still far
// below one map pixel, 1 / 32 = 0.03125.
constexpr float kTolerance = 1e-4f;

// Built from the source folder given at compile time, so the tests find their maps from whatever
// folder they are started in.
fs::path fixtureDir() {
    return fs::path(VELMORA_SOURCE_DIR) / "tests/scenes/tiled_level_maps";
}

fs::path fixtureMap() {
    return fixtureDir() / "fixture.tmj";
}

// Binary, so the bytes come through unchanged. A file that cannot be opened gives an empty string,
// not an error; in the build list tests that surfaces when replaced() does not find its text.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the file is closed at the end of the statement and can be read by
// the next one. A file already there is overwritten.
void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// `text` with each `from` (which must occur exactly once) replaced.
std::string replaced(std::string text,
                     const std::vector<std::pair<std::string, std::string>>& changes) {
    // The changes run in order, each on the result of the one before. "GroundIsAnObjectLayer"
    // needs this: "Ground" first becomes "Floor", then "Objects" becomes "Ground". The other way
    // round, "Ground" would occur twice and the second change would throw.
    for (const auto& [from, to] : changes) {
        std::size_t at = text.find(from);
        // The second search starts one character on, so overlapping matches count too. Without the
        // check, a pattern that no longer matches would leave the map as it was, and a refusal
        // test would fail for a reason hard to see.
        if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
            throw std::logic_error("the map must hold \"" + from + "\" once");
        }
        text.replace(at, from.size(), to);
    }
    return text;
}

Vec2 position2(const GameObject& o) {
    engine::Vec3 p = o.transform().position();
    return {p.x, p.y};
}

// The scene's top-level objects called `name`, left to right.
std::vector<GameObject*> named(const engine::Scene& scene, std::string_view name) {
    // The pointers belong to the scene and are good for as long as it keeps the objects. Children
    // are left out, so a part inside a copied template that shares a name is not counted as an
    // object of its own.
    std::vector<GameObject*> found;
    for (const auto& o : scene.objects()) {
        if (o->name() == name && o->parent() == nullptr && !o->destroyed()) {
            found.push_back(o.get());
        }
    }
    // Sorting makes the result independent of the order in which the builder creates things. The
    // step's ground block, for instance, is expected between the two long blocks, at x 42.5
    // between 15 and 47. Objects with the same x have no set order.
    std::sort(found.begin(), found.end(), [](const GameObject* a, const GameObject* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    return found;
}

// Opens a level scene built from `level` as the active scene.
engine::Scene& openLevel(const TiledLevel& level) {
    // The builder has run by the time openNow returns, which is why callers look at the scene
    // straight away. It holds `level` by reference. The name "Fixture" is what the headless run
    // later checks for.
    return engine::Engine::instance().scenes().openNow(
        "Fixture", 1,
        [&level](engine::Scene& scene) { buildLevelScene(scene, level.setup, level.course); });
}

class TiledLevelScene : public test::CoreFixture {
  protected:
    // The base fixture comes first, then the game's layers, and a derived SetUp calls this one
    // before it opens or registers scenes, so that the layers are defined before a level is built
    // on them.
    void SetUp() override {
        test::CoreFixture::SetUp();
        defineGameLayers();
    }
};

// --- the fixture's objects ---

struct Placed {
    const char* name;  // the template's name, which its copies carry
    // The tag need not follow the name: "Mucha" carries "Enemy", and both "Kamen" and "Pavuk"
    // carry "EnemyTeren".
    const char* tag;
    std::vector<Vec2> at;  // left to right
};

// World = (px / 32, 12 - py / 32); springs, creatures and the finish stand
// on their object's bottom edge, everything else sits at its object's centre.
const std::vector<Placed> kFixtureObjects = {
    {"Candy", "Point", {{4.0f, 4.0f}, {5, 4.5f}, {6, 4.5f}, {7, 4.5f}, {8, 4.5f}, {9, 4.5f}}},
    {"Magnet", "Magnet", {{10.5f, 3.5f}}},
    // A tile object: its origin is the picture's bottom-left corner.
    {"Shield", "Shield", {{11.5f, 3.5f}}},
    {"Spring", "Spring", {{12.5f, 2.0f + kSpringHeight}}},
    {"SpringRight", "SpringRight", {{13.5f, 2.0f + kSpringHeight}}},
    {"SpringUp", "SpringUp", {{14.5f, 2.0f + kSpringHeight}}},
    {"SpringUp2", "SpringUp2", {{15.5f, 2.0f + kSpringHeight}}},
    {"SpringDown", "SpringDown", {{16.5f, 2.0f + kSpringHeight}}},
    {"SpringBack", "SpringBack", {{17.5f, 2.0f + kSpringHeight}}},
    {"Finish", "Finish", {{58.5f, 5.0f}}},
    {"Enemy", "Enemy", {{18.5f, 2.6f}}},
    {"EnemyTeren", "EnemyTeren", {{19.5f, 2.5f}}},
    {"Mucha", "Enemy", {{20.0f, 6.0f}}},
    {"Delo", "Untagged", {{22.0f, 3.0f}}},
    {"Kamen", "EnemyTeren", {{24.0f, 10.0f}}},
    {"Valec", "Valec", {{25.0f, 3.0f}}},
    {"Pavuk", "EnemyTeren", {{26.0f, 8.0f}}},
    {"BombaRetaz", "BombaRetaz", {{27.0f, 4.0f}}},
    {"BombaMala", "BombaMala", {{28.0f, 4.0f}}},
    {"Laser", "Laser", {{29.25f, 4.5f}}},
    {"HviezdicaPohybliva", "HviezdicaPohybliva", {{35.0f, 5.0f}}},
    {"Platform", "Platform", {{31.5f, 4.5f}}},
    {"Platform2", "Platform2", {{39.0f, 4.5f}}},
    {"RestartCrate", "Untagged", {{45.0f, 4.0f}}},
    {"HintZone", "Untagged", {{47.0f, 7.0f}}},
    // Rows 10-11 with a gap at columns 30-33, and a step on columns 40-44 above them.
    {"Ground", "Ground", {{15.0f, 1.0f}, {42.5f, 3.0f}, {47.0f, 1.0f}}},
};

// Loads the fixture map and opens its scene anew for each test. A test can therefore look at both
// ends: `level` holds what was read from the map, `scene` what was built from it.
class FixtureLevel : public TiledLevelScene {
  protected:
    void SetUp() override {
        TiledLevelScene::SetUp();
        level = TiledLevel::load(fixtureMap());
        scene = &openLevel(level);
    }
    // Fetches an object that must be there exactly once. The count is an EXPECT because gtest's
    // ASSERT macros cannot be used in a function that returns a value. With nothing found, the
    // scene's first object stands in for the reference, so only the count's failure means
    // something then.
    GameObject& only(std::string_view name) {
        std::vector<GameObject*> all = named(*scene, name);
        EXPECT_EQ(all.size(), 1u) << name;
        return all.empty() ? *scene->objects().front() : *all.front();
    }
    TiledLevel level;
    // Not owned: it points at the scene that openLevel() returned.
    engine::Scene* scene = nullptr;
};

// Compares the table with the scene in both number and place, so a surplus copy fails as well as a
// missing one.
TEST_F(FixtureLevel, EveryObjectIsItsTemplateWithItsTagAtItsPlace) {
    for (const Placed& expected : kFixtureObjects) {
        std::vector<GameObject*> found = named(*scene, expected.name);
        // Must stop the test, not just note the failure: the loop below uses one index for both
        // lists.
        ASSERT_EQ(found.size(), expected.at.size()) << expected.name;
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(std::string(expected.name) + " #" + std::to_string(i));
            EXPECT_EQ(found[i]->tag(), expected.tag);
            // The table's numbers come from pixels. An object centred at px 336, py 272 would be
            // at 336 / 32 = 10.5 and 12 - 272 / 32 = 3.5, where 12 is the map's height in tiles
            // and y is turned to point up.
            Vec2 at = position2(*found[i]);
            EXPECT_NEAR(at.x, expected.at[i].x, kTolerance);
            EXPECT_NEAR(at.y, expected.at[i].y, kTolerance);
        }
    }
}

// Keeps the fixture and the builder in step both ways: a type added to the builder without an
// object in the map fails here, and so does one dropped from the builder while the map still uses
// it. Sets are compared, so order and repeats do not matter.
TEST_F(FixtureLevel, TheFixtureHoldsEveryTypeTheBuilderKnows) {
    TiledMap map = loadTiledMap(fixtureMap());
    std::set<std::string> inMap;
    for (const TiledObject& object : map.findLayer("Objects")->objects) {
        inMap.insert(object.type);
    }
    const std::vector<std::string>& known = tiledLevelObjectTypes();
    EXPECT_EQ(inMap, std::set<std::string>(known.begin(), known.end()));
}

// Sizes are the rectangle's pixels divided by 32. The laser's 0.5 by 5 units is a rectangle of 16
// by 160 pixels, and the hint zone's 2 by 10 is one of 64 by 320.
TEST_F(FixtureLevel, PropertiesAndRectanglesReachTheObjects) {
    EXPECT_EQ(only("Kamen").getComponent<Kamen>()->distance, 12);

    GameObject& hint = only("HintZone");
    EXPECT_EQ(hint.getComponent<ShowHintPanel>()->MyHintType, HintType::dobleJump);
    EXPECT_EQ(hint.getComponent<engine::BoxCollider2D>()->size, (Vec2{2.0f, 10.0f}));

    EXPECT_EQ(only("Laser").getComponent<engine::BoxCollider2D>()->size, (Vec2{0.5f, 5.0f}));
    EXPECT_EQ(only("Platform").getComponent<engine::BoxCollider2D>()->size, (Vec2{3.0f, 1.0f}));
    EXPECT_EQ(only("Platform2").getComponent<engine::BoxCollider2D>()->size, (Vec2{4.0f, 1.0f}));

    // The map's "layer" lets the magnet pull this creature in.
    EXPECT_EQ(only("Enemy").layer(), layer::kPoint);
    // Together with the line above, this shows that the layer is settled object by object and not
    // for the creatures as a group.
    EXPECT_EQ(only("EnemyTeren").layer(), layer::kEnemy);
}

TEST_F(FixtureLevel, CreaturesAndBombsBurstWhenTaken) {
    for (const char* name : {"Enemy", "EnemyTeren", "Mucha", "BombaMala"}) {
        EffectScript* burst = only(name).getComponent<EffectScript>();
        ASSERT_NE(burst, nullptr) << name;
        // Compares the addresses of the templates, so a look-alike effect would not pass.
        EXPECT_EQ(burst->EffectTemplate, effectStarsPrefab()) << name;
    }
    // A chain bomb bursts with its blast.
    GameObject* blast = only("BombaRetaz").findChild("BombaRetazEnemy");
    // The blast is a child of the bomb, which named() does not list, so it is looked up through
    // its parent. It must exist before its component is asked for.
    ASSERT_NE(blast, nullptr);
    EXPECT_NE(blast->getComponent<EffectScript>(), nullptr);
}

TEST_F(FixtureLevel, GroundBlocksAreSolidAndFrostedAlongTheirOpenTops) {
    // In the order of named(), left to right: columns 0-29, the step on columns 40-44, then
    // columns 34-59. The step comes second because its centre, 42.5, lies left of the long block's
    // centre, 47.
    const std::vector<Vec2> sizes{{30.0f, 2.0f}, {5.0f, 2.0f}, {26.0f, 2.0f}};
    std::vector<GameObject*> blocks = named(*scene, "Ground");
    ASSERT_EQ(blocks.size(), sizes.size());
    struct Edge {
        Vec2 at;
        float width;
    };
    std::vector<Edge> edges;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i]->layer(), layer::kGround);
        EXPECT_EQ(blocks[i]->getComponent<engine::BoxCollider2D>()->size, sizes[i]) << i;
        EXPECT_EQ(blocks[i]->getComponent<engine::SpriteRenderer>()->art, "ground");
        for (GameObject* child : blocks[i]->children()) {
            ASSERT_EQ(child->name(), "GroundTop");
            // The frosted strip is there to be seen; the block's own box is what makes the ground
            // solid. A collider here would put a second surface on the same spot.
            EXPECT_EQ(child->getComponent<engine::BoxCollider2D>(), nullptr);
            auto* sprite = child->getComponent<engine::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->art, "groundTop");
            // The strip lies within its block's area, so it needs the higher order to be drawn
            // over it.
            EXPECT_GT(sprite->sortingOrder,
                      blocks[i]->getComponent<engine::SpriteRenderer>()->sortingOrder);
            EXPECT_EQ(sprite->size.y, kGroundTopDepth);
            edges.push_back({position2(*child), sprite->size.x});
        }
    }
    // The strips were gathered block by block, which puts the step's strip ahead of both strips of
    // the right-hand block. Sorted by x, it falls between them, as in the expected list.
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.at.x < b.at.x; });
    // The step covers columns 40-44 of the right-hand block's top.
    const std::vector<Edge> expected{{{15.0f, 1.5f}, 30.0f},
                                     {{37.0f, 1.5f}, 6.0f},
                                     {{42.5f, 3.5f}, 5.0f},
                                     {{52.5f, 1.5f}, 15.0f}};
    // Of the right-hand block's columns 34-59, the step leaves 34-39 and 45-59 open. That makes
    // strips 6 and 15 wide, centred at 34 + 3 = 37 and 45 + 7.5 = 52.5.
    ASSERT_EQ(edges.size(), expected.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        EXPECT_NEAR(edges[i].at.x, expected[i].at.x, kTolerance) << i;
        EXPECT_NEAR(edges[i].at.y, expected[i].at.y, kTolerance) << i;
        EXPECT_FLOAT_EQ(edges[i].width, expected[i].width) << i;
    }
}

// Follows the map's properties into the setup and, for the starting place, on into the scene. A
// whole number written as an int is accepted for a float property, while a string is refused, as
// "JumpForceAsString" shows further down.
TEST_F(FixtureLevel, MapPropertiesReachTheLevelSetup) {
    EXPECT_EQ(level.name, "Fixture Fields");
    const LevelSetup& s = level.setup;
    EXPECT_FLOAT_EQ(s.player.JumpForce, 900.5f);
    EXPECT_FLOAT_EQ(s.player.MaxSpeed, 7.0f);  // written as an int
    EXPECT_FLOAT_EQ(s.player.mass, 2.0f);
    EXPECT_FLOAT_EQ(s.player.gravityScale, 1.5f);
    EXPECT_FLOAT_EQ(s.player.colliderRadius, 0.45f);
    EXPECT_EQ(s.gravity, (Vec2{0.0f, -12.0f}));
    EXPECT_EQ(s.playerStart, (Vec2{2.0f, 3.0f}));
    EXPECT_EQ(s.cameraOffset, (Vec2{8.0f, 5.0f}));
    EXPECT_FLOAT_EQ(s.cameraSize, 10.0f);
    const float speeds[4] = {0.1f, 0.2f, 3.0f, 5.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(s.backgroundSpeeds[i], speeds[i]) << i;
    }
    // The player starts there.
    GameObject* player = scene->findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(position2(*player).x, 2.0f, kTolerance);
    EXPECT_NEAR(position2(*player).y, 3.0f, kTolerance);
}

// Building alone does not run the objects' scripts through a game loop, so the level is also
// played for 120 frames. The first error is read for the message only when the list is not empty.
TEST_F(FixtureLevel, TheLevelRunsHeadlessWithoutErrors) {
    engine::Engine::instance().runHeadlessFrames(120);
    EXPECT_TRUE(sandbox->errors().empty()) << sandbox->errors().front();
    // Still in the level: nothing that happened in those frames led to another scene.
    EXPECT_EQ(engine::Scenes::activeName(), "Fixture");
}

// --- ground merging ---

TiledLayer tileLayer(const std::vector<std::string>& rows) {
    TiledLayer layer;
    layer.height = static_cast<int>(rows.size());
    // The width is taken from the first row, so the rows must have the same length. Otherwise the
    // number of gids would not be width times height, and later tiles would slip into the wrong
    // columns.
    layer.width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    for (const std::string& row : rows) {
        for (char c : row) {
            // Gid 0 is Tiled's mark for an empty cell. A digit stands for its own value, so '2'
            // gives gid 2.
            layer.gids.push_back(c == '.' ? 0u : static_cast<std::uint32_t>(c - '0'));
            // The flips run parallel to the gids, with one entry for each cell, empty ones
            // included.
            layer.flips.push_back({});
        }
    }
    return layer;
}

struct Merge {
    const char* name;
    std::vector<std::string> rows;  // '.' no tile, a digit the tile's gid
    // A block is its first column, top row, width and height, then the open stretches of its top
    // as first column and length. In "LShape" the foot is {0, 2, 4, 1, {{1, 3}}}: row 2, four
    // wide, open from column 1 for three columns because the upright stands on column 0. Columns
    // count from the layer's edge, not the block's.
    std::vector<GroundBlock> blocks;
};

// gtest finds this by its name and uses it when it prints a parameter. Without it, a failure would
// show the struct as raw bytes.
void PrintTo(const Merge& merge, std::ostream* out) {
    *out << merge.name;
}

class GroundMerging : public ::testing::TestWithParam<Merge> {};

// The lists are compared in order, so the order of the blocks is part of what is checked: by top
// row, and from left to right within a row.
TEST_P(GroundMerging, GivesTheExpectedBlocks) {
    EXPECT_EQ(mergeGroundTiles(tileLayer(GetParam().rows)), GetParam().blocks);
}

// Runs in neighbouring rows join when both start and length agree. In "SameStartOtherLength" the
// top run covers columns 0-1 and the two below 0-2, so the lower two form one block, open only at
// column 2. The last argument turns the case's name into the test's, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GroundMerging,
    ::testing::Values(
        Merge{"Empty", {"....", "...."}, {}},
        Merge{"TwoSeparateRuns", {"11..212"}, {{0, 0, 2, 1, {{0, 2}}}, {4, 0, 3, 1, {{4, 3}}}}},
        // Any tile id is ground.
        Merge{"EqualRunsStack", {".12.", ".21.", ".11."}, {{1, 0, 2, 3, {{1, 2}}}}},
        // The foot's top is covered where the upright stands on it.
        Merge{"LShape", {"1...", "1...", "1111"}, {{0, 0, 1, 2, {{0, 1}}}, {0, 2, 4, 1, {{1, 3}}}}},
        Merge{"StepUp", {"..11", "1111", "1111"}, {{2, 0, 2, 1, {{2, 2}}}, {0, 1, 4, 2, {{0, 2}}}}},
        Merge{"Overhang", {"1111", ".11."}, {{0, 0, 4, 1, {{0, 4}}}, {1, 1, 2, 1, {}}}},
        Merge{"ARowBetweenStopsTheStack",
              {"11", "..", "11"},
              {{0, 0, 2, 1, {{0, 2}}}, {0, 2, 2, 1, {{0, 2}}}}},
        Merge{"SameStartOtherLength",
              {"11.", "111", "111"},
              {{0, 0, 2, 1, {{0, 2}}}, {0, 1, 3, 2, {{2, 1}}}}},
        Merge{"TwoOpenStretchesUnderAPillar",
              {"..1..", "11111"},
              {{2, 0, 1, 1, {{2, 1}}}, {0, 1, 5, 1, {{0, 2}, {3, 2}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TiledLevelScene, TheGroundLayersOffsetMovesTheBlocks) {
    TiledMap map = loadTiledMap(fixtureMap());
    for (TiledLayer& layer : map.layers) {
        if (layer.name == "Ground") {
            // Offsets are in pixels with y pointing down: 64 / 32 moves the blocks 2 units right,
            // and -16 / 32 moves them half a unit up. The left block's centre goes from (15, 1) to
            // (17, 1.5).
            layer.offsetX = 64.0;
            layer.offsetY = -16.0;
        }
    }
    TiledLevel moved = TiledLevel::fromMap(map);
    engine::Scene& scene = openLevel(moved);
    std::vector<GameObject*> blocks = named(scene, "Ground");
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_NEAR(position2(*blocks[0]).x, 17.0f, kTolerance);
    EXPECT_NEAR(position2(*blocks[0]).y, 1.5f, kTolerance);
}

// --- refused maps ---

// A small map that builds; each refusal below breaks one thing in it.
constexpr const char* kBaseMap = R"({"type":"map","orientation":"orthogonal","infinite":false,
"width":4,"height":3,"tilewidth":32,"tileheight":32,
"properties":[{"name":"JumpForce","type":"float","value":1000}],
"tilesets":[{"firstgid":1,"name":"ground","tilewidth":32,"tileheight":32,"tilecount":2,
 "columns":2,"image":"ground.png","imagewidth":64,"imageheight":32}],
"layers":[
 {"id":1,"name":"Ground","type":"tilelayer","width":4,"height":3,"data":[0,0,0,0,0,0,0,0,1,2,2,1]},
 {"id":2,"name":"Objects","type":"objectgroup","objects":[
  {"id":1,"name":"start","type":"PlayerStart","point":true,"x":16,"y":48},
  {"id":2,"name":"stone","type":"Stone","point":true,"x":64,"y":16,
   "properties":[{"name":"distance","type":"int","value":5}]},
  {"id":3,"name":"hint","type":"HintZone","x":0,"y":0,"width":64,"height":64,
   "properties":[{"name":"MyHintType","type":"string","value":"jump"}]},
  {"id":4,"name":"row","type":"CandyRow","x":32,"y":32,"width":64,"height":32,
   "properties":[{"name":"count","type":"int","value":3}]},
  {"id":5,"name":"blob","type":"Enemy","x":96,"y":32,"width":32,"height":32},
  {"id":6,"name":"beam","type":"Laser","x":0,"y":0,"width":8,"height":64},
  {"id":7,"name":"roller","type":"Roller","point":true,"x":80,"y":48}]}]})";

// The last argument is the name the map goes by in messages, which is why the expected refusals
// begin with "level03.tmj". No such file is read here; the text comes from kBaseMap with the
// changes made to it.
TiledMap baseMap(const std::vector<std::pair<std::string, std::string>>& changes = {}) {
    return parseTiledMap(replaced(kBaseMap, changes), fixtureDir(), "level03.tmj");
}

// An empty string means the map was accepted. Only TiledError is caught, so another kind of
// exception still fails the test instead of passing for a refusal.
std::string refusalOf(const TiledMap& map) {
    try {
        TiledLevel::fromMap(map);
    } catch (const TiledError& e) {
        return e.what();
    }
    return "";
}

// The refusal cases rest on this one: if the unchanged map did not build, a refusal would not
// prove that the changed part caused it.
TEST(TiledLevelTest, TheBaseMapBuildsWithTheDefaultSetup) {
    TiledLevel level = TiledLevel::fromMap(baseMap());
    EXPECT_EQ(level.name, "");
    // Compared with a default setup and not with written numbers, so the test still holds when a
    // default is changed.
    const LevelSetup defaults;
    EXPECT_FLOAT_EQ(level.setup.player.JumpForce, 1000.0f);
    EXPECT_FLOAT_EQ(level.setup.player.MaxSpeed, defaults.player.MaxSpeed);
    EXPECT_FLOAT_EQ(level.setup.player.mass, defaults.player.mass);
    EXPECT_EQ(level.setup.gravity, defaults.gravity);
    EXPECT_EQ(level.setup.cameraOffset, defaults.cameraOffset);
    EXPECT_FLOAT_EQ(level.setup.cameraSize, defaults.cameraSize);
    // The start is at pixel (16, 48) in a map three tiles high: 16 / 32 = 0.5 and 3 - 48 / 32 =
    // 1.5.
    EXPECT_EQ(level.setup.playerStart, (Vec2{0.5f, 1.5f}));
    EXPECT_EQ(levelSetupFromMap(baseMap()).playerStart, level.setup.playerStart);
    EXPECT_TRUE(courseFromMap(baseMap()));
}

struct Refusal {
    const char* name;
    // Pairs of text to find and text to put in its place, applied by replaced(), so each first
    // half must occur once in the base map at the moment its turn comes.
    std::vector<std::pair<std::string, std::string>> changes;
    const char* line;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class RefusedLevelMap : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedLevelMap, IsRefusedWithOneLine) {
    const std::string line = refusalOf(baseMap(GetParam().changes));
    // The whole message is compared: file, then the layer, object or map at fault, then what is
    // wrong. Rewording a message in the loader or the builder therefore means changing the cases
    // here too.
    EXPECT_EQ(line, GetParam().line);
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

const std::string kStone = R"("type":"int","value":5)";
const std::string kStart = R"("name":"start","type":"PlayerStart")";
// Reaches to the end of the object's fields, so a case can append a "properties" list to it and
// still have valid JSON.
const std::string kBlob = R"("name":"blob","type":"Enemy","x":96,"y":32,"width":32,"height":32)";
// The base map's one map property. Cases that put another in its place leave JumpForce at its
// default, so the new property is the one thing that can be refused.
const std::string kJumpForce = R"({"name":"JumpForce","type":"float","value":1000})";

// The far and long cases are measured in units, after dividing by 32: x 3e38 becomes 9.375e+36,
// and a beam 2e7 pixels high is 625000 units against a limit of 65536. The tiny values are above 0
// as doubles but round to 0 as floats, since the smallest float above 0 is about 1.4e-45; the
// message still shows the number as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLevelMap,
    ::testing::Values(
        Refusal{"UnknownType",
                {{R"("type":"Stone")", R"("type":"Stoen")"}},
                R"(level03.tmj: object 2 "stone": unknown type "Stoen")"},
        Refusal{"NoType",
                {{R"("name":"blob","type":"Enemy")", R"("name":"blob","type":"")"}},
                R"(level03.tmj: object 5 "blob": has no type)"},
        Refusal{"DistanceAsString",
                {{kStone, R"("type":"string","value":"5")"}},
                R"(level03.tmj: object 2 "stone": property "distance" must be int, got string)"},
        Refusal{"DistanceAsFloat",
                {{kStone, R"("type":"float","value":5.5)"}},
                R"(level03.tmj: object 2 "stone": property "distance" must be int, got float)"},
        Refusal{"DistanceZero",
                {{kStone, R"("type":"int","value":0)"}},
                R"(level03.tmj: object 2 "stone": property "distance" must be above 0, got 0)"},
        Refusal{"HintMissing",
                {{R"("name":"MyHintType")", R"("name":"Hint")"}},
                R"(level03.tmj: object 3 "hint": property "MyHintType" is missing)"},
        Refusal{"HintUnknown",
                {{R"("value":"jump")", R"("value":"Jmp")"}},
                R"(level03.tmj: object 3 "hint": property "MyHintType" names no hint: "Jmp")"},
        Refusal{"CountMissing",
                {{R"("name":"count")", R"("name":"amount")"}},
                R"(level03.tmj: object 4 "row": property "count" is missing)"},
        Refusal{"CountZero",
                {{R"("type":"int","value":3)", R"("type":"int","value":0)"}},
                R"(level03.tmj: object 4 "row": property "count" must be at least 1, got 0)"},
        Refusal{"RowWithoutWidth",
                {{R"("x":32,"y":32,"width":64)", R"("x":32,"y":32,"width":0)"}},
                R"(level03.tmj: object 4 "row": field "width" must be above 0, got 0)"},
        Refusal{
            "CreatureOnAnotherLayer",
            {{kBlob,
              kBlob + R"(,"properties":[{"name":"layer","type":"string","value":"Ground"}])"}},
            R"(level03.tmj: object 5 "blob": property "layer" names no creature layer: "Ground")"},
        Refusal{"CreatureLayerAsInt",
                {{kBlob, kBlob + R"(,"properties":[{"name":"layer","type":"int","value":9}])"}},
                R"(level03.tmj: object 5 "blob": property "layer" must be string, got int)"},
        Refusal{"LaserWithoutHeight",
                {{R"("width":8,"height":64)", R"("width":8,"height":0)"}},
                R"(level03.tmj: object 6 "beam": field "height" must be above 0, got 0)"},
        Refusal{
            "RollSecondsZero",
            {{R"("x":80,"y":48})",
              R"("x":80,"y":48,"properties":[{"name":"rollSeconds","type":"float","value":0}]})"}},
            R"(level03.tmj: object 7 "roller": property "rollSeconds" must be above 0, got 0)"},
        Refusal{"NoPlayerStart",
                {{kStart, R"("name":"start","type":"Candy")"}},
                R"(level03.tmj: layer 2 "Objects": no PlayerStart object)"},
        Refusal{
            "TwoPlayerStarts",
            {{R"("name":"blob","type":"Enemy")", R"("name":"blob","type":"PlayerStart")"}},
            R"(level03.tmj: object 5 "blob": a second PlayerStart (the first is object 1 "start"))"},
        Refusal{"NoGroundLayer",
                {{R"("name":"Ground")", R"("name":"Floor")"}},
                R"(level03.tmj: map: no tile layer "Ground")"},
        Refusal{"NoObjectsLayer",
                {{R"("name":"Objects")", R"("name":"Things")"}},
                R"(level03.tmj: map: no object layer "Objects")"},
        Refusal{
            "TwoGroundLayers",
            {{R"("name":"Objects")", R"("name":"Ground")"}},
            R"(level03.tmj: layer 2 "Ground": a second layer "Ground" (the first is layer 1 "Ground"))"},
        Refusal{"GroundIsAnObjectLayer",
                {{R"("name":"Ground")", R"("name":"Floor")"},
                 {R"("name":"Objects")", R"("name":"Ground")"}},
                R"(level03.tmj: layer 2 "Ground": must be a tile layer, not an object layer)"},
        Refusal{"JumpForceAsString",
                {{kJumpForce, R"({"name":"JumpForce","type":"string","value":"1000"})"}},
                R"(level03.tmj: map: property "JumpForce" must be float, got string)"},
        Refusal{"MassZero",
                {{kJumpForce, R"({"name":"mass","type":"float","value":0})"}},
                R"(level03.tmj: map: property "mass" must be above 0, got 0)"},
        Refusal{"NegativeCameraSize",
                {{kJumpForce, R"({"name":"cameraSize","type":"float","value":-2.5})"}},
                R"(level03.tmj: map: property "cameraSize" must be above 0, got -2.5)"},
        Refusal{"NameAsInt",
                {{kJumpForce, R"({"name":"name","type":"int","value":3})"}},
                R"(level03.tmj: map: property "name" must be string, got int)"},
        // A count that once made the game fill all memory.
        Refusal{
            "RowOfABillionCandies",
            {{R"("type":"int","value":3)", R"("type":"int","value":1000000000)"}},
            R"(level03.tmj: object 4 "row": property "count" must be at most 1000, got 1000000000)"},
        // Checked as the float the level uses, after the conversion.
        Refusal{"CameraSizeThatIsZeroAsAFloat",
                {{kJumpForce, R"({"name":"cameraSize","type":"float","value":1e-300})"}},
                R"(level03.tmj: map: property "cameraSize" must be above 0, got 1e-300)"},
        Refusal{"JumpForceThatIsZeroAsAFloat",
                {{kJumpForce, R"({"name":"JumpForce","type":"float","value":1e-46})"}},
                R"(level03.tmj: map: property "JumpForce" must be above 0, got 1e-46)"},
        Refusal{
            "ObjectFarAway",
            {{R"("name":"stone","type":"Stone","point":true,"x":64)",
              R"("name":"stone","type":"Stone","point":true,"x":3e38)"}},
            R"(level03.tmj: object 2 "stone": it stands more than 1048576 units away, at x 9.375e+36, y 2.5)"},
        Refusal{
            "ObjectMovedFarAwayByItsLayer",
            {{R"("name":"Objects","type":"objectgroup",)",
              R"("name":"Objects","type":"objectgroup","offsetx":3e38,)"}},
            R"(level03.tmj: object 1 "start": it stands more than 1048576 units away, at x 9.375e+36, y 1.5)"},
        Refusal{"LaserLongerThanAnyLevel",
                {{R"("width":8,"height":64)", R"("width":8,"height":2e7)"}},
                R"(level03.tmj: object 6 "beam": it is more than 65536 units wide or high)"},
        Refusal{
            "GroundMovedFarAway",
            {{R"("name":"Ground","type":"tilelayer",)",
              R"("name":"Ground","type":"tilelayer","offsety":-2e38,)"}},
            R"(level03.tmj: layer 1 "Ground": its offset puts the ground more than 1048576 units away)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each object is one thing in the level and a row is its candies: past the
// limit, the object that crosses it is named.
TEST(TiledLevelTest, ALevelOfTooManyThingsIsRefusedAtTheOneThatCrossesTheLimit) {
    // Twenty-one rows with ids 100 to 120, each at the highest count a single row may have, so no
    // row is refused by itself. Up to object 118 there are 19 rows with 19000 candies. Object 119
    // brings them to 20000, and the base map's own objects push the sum over the limit. The row
    // after it shows that the crossing object is named, not the last one.
    std::string rows;
    for (int id = 100; id < 121; ++id) {
        rows += R"(,{"id":)" + std::to_string(id) +
                R"(,"name":"row","type":"CandyRow","x":0,"y":0,"width":64,"height":8,)"
                R"("properties":[{"name":"count","type":"int","value":1000}]})";
    }
    // The pattern is the end of the last object, so the new rows follow it in the list and are
    // counted after the base map's objects.
    const TiledMap map = baseMap({{R"("x":80,"y":48})", R"("x":80,"y":48})" + rows}});
    EXPECT_EQ(refusalOf(map),
              R"(level03.tmj: object 119 "row": with it the level holds more than 20000 )"
              R"(objects and candies)");
}

TEST_F(TiledLevelScene, ARefusedMapBuildsNothing) {
    // The fault is in the last object, after ground and objects that are fine.
    TiledMap map = baseMap({{R"("type":"Roller")", R"("type":"Rollr")"}});
    std::string refused;
    engine::Scene& scene =
        engine::Engine::instance().scenes().openNow("Refused", 1, [&](engine::Scene& s) {
            // The error is caught inside the builder, so the scene itself still opens. The map is
            // converted in full before buildLevelScene() is called, which is why a fault in the
            // last object leaves the scene empty and not half built.
            try {
                TiledLevel level = TiledLevel::fromMap(map);
                buildLevelScene(s, level.setup, level.course);
            } catch (const TiledError& e) {
                refused = e.what();
            }
        });
    EXPECT_EQ(refused, R"(level03.tmj: object 7 "roller": unknown type "Rollr")");
    EXPECT_TRUE(scene.objects().empty());
}

TEST_F(TiledLevelScene, ARotatedBeamOrPlatformTurnsWithItsRectangle) {
    // Tiled turns clockwise about the rectangle's top-left corner.
    TiledMap map =
        baseMap({{R"("width":8,"height":64})", R"("width":8,"height":64,"rotation":90})"}});
    // The unturned centre is at pixel (4, 32). A quarter turn clockwise about the corner (0, 0)
    // takes it to (-32, 4), which is x = -1 and y = 3 - 4 / 32 = 2.875. The angle changes sign
    // because the world's y points up, where a clockwise turn is negative.
    engine::Scene& scene = openLevel(TiledLevel::fromMap(map));
    GameObject& beam = *named(scene, "Laser").front();
    EXPECT_NEAR(beam.transform().rotation(), -90.0f, kTolerance);
    EXPECT_NEAR(position2(beam).x, -1.0f, kTolerance);
    EXPECT_NEAR(position2(beam).y, 3.0f - 0.125f, kTolerance);
}

// --- where the assets are ---

class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "velmora-tiled-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in this buffer, so the string must be
        // writable and is the real path only after the call. The fresh name keeps test runs at the
        // same time out of each other's folders.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code error;
        // The form with an error code does not throw when something cannot be removed; an
        // exception leaving a destructor would end the whole test program.
        fs::remove_all(path, error);
    }
    fs::path path;
};

// Sets the assets variable for one test and puts back what was there.
class AssetsVariable {
  public:
    explicit AssetsVariable(const fs::path& dir) {
        // Copied into a string before the variable is set, because the pointer from getenv may no
        // longer hold after setenv.
        if (const char* old = ::getenv(kAssetsDirVariable)) {
            previous = old;
        }
        ::setenv(kAssetsDirVariable, dir.c_str(), 1);
    }
    ~AssetsVariable() {
        // An unset variable is put back as unset, not as an empty one, so later tests find the
        // environment as it was.
        if (previous) {
            ::setenv(kAssetsDirVariable, previous->c_str(), 1);
        } else {
            ::unsetenv(kAssetsDirVariable);
        }
    }
    // A copy would put the old value back a second time, perhaps while the original is still meant
    // to be in force.
    AssetsVariable(const AssetsVariable&) = delete;
    AssetsVariable& operator=(const AssetsVariable&) = delete;

  private:
    std::optional<std::string> previous;
};

// The program files are not created, only the "assets" folder: what counts is the folder a program
// would stand in. The second path lies inside "assets", which has no "assets" of its own, so the
// search goes on to the source tree.
TEST(AssetPathsTest, TheVariableThenTheFolderBesideTheProgramThenTheSourceTree) {
    TemporaryFolder installed;
    fs::create_directories(installed.path / "assets");
    const fs::path withAssets = installed.path / "velmora";
    const fs::path withoutAssets = installed.path / "assets" / "velmora";
    const fs::path source = "/src/velmora";
    struct Case {
        const char* variable;
        fs::path executable;
        fs::path found;
    };
    // From the strongest source to the weakest. An empty variable counts as unset, and with no
    // known program path the source tree is used.
    const std::vector<Case> cases{
        {"/games/velmora/data", withAssets, "/games/velmora/data"},
        {"", withAssets, installed.path / "assets"},
        {nullptr, withAssets, installed.path / "assets"},
        {nullptr, withoutAssets, "/src/velmora/assets"},
        {nullptr, "", "/src/velmora/assets"},
    };
    for (const Case& c : cases) {
        // The variable may be null here, and a std::string must not be made from a null pointer.
        SCOPED_TRACE(std::string(c.variable ? c.variable : "(unset)") + " " +
                     c.executable.string());
        EXPECT_EQ(findAssetsDir(c.variable, c.executable, source), c.found);
    }
}

TEST(AssetPathsTest, LevelMapsAreNumberedWithTwoDigits) {
    AssetsVariable variable("/games/velmora");
    EXPECT_EQ(assetsDir(), fs::path("/games/velmora"));
    EXPECT_EQ(levelMapPath(7), fs::path("/games/velmora/levels/level07.tmj"));
    EXPECT_EQ(levelMapPath(20), fs::path("/games/velmora/levels/level20.tmj"));
}

// --- the build list ---

class BuildListMaps : public TiledLevelScene {
  protected:
    void SetUp() override {
        TiledLevelScene::SetUp();
        // The line is a view that may not outlast the call, so it is copied into the map.
        engine::Log::setSink([this](engine::LogLevel level, std::string_view line) {
            lines[level].emplace_back(line);
        });
        const fs::path levels = assets.path / "levels";
        const std::string fixture = readText(fixtureMap());
        writeText(levels / "ground.tsj", readText(fixtureDir() / "ground.tsj"));
        writeText(levels / "level01.tmj", fixture);
        // A name the menu has, and a name level 1 has: neither can be a level's.
        const std::string name = R"("value": "Fixture Fields")";
        // The maps differ in one or two spots: level 2 takes the menu's name, 4 repeats level 1's,
        // 5 has an empty one, and 3 has a good name but an object the builder refuses. Level 7 is
        // not JSON. Level 6 gets no file at all, and the tests rely on that.
        writeText(levels / "level02.tmj", replaced(fixture, {{name, R"("value": "Menu")"}}));
        writeText(levels / "level04.tmj", fixture);
        writeText(levels / "level05.tmj", replaced(fixture, {{name, R"("value": "")"}}));
        writeText(levels / "level03.tmj",
                  replaced(fixture, {{R"("type":"Roller")", R"("type":"Rollr")"},
                                     {name, R"("value": "Broken Bridge")"}}));
        writeText(levels / "level07.tmj", "not a map");
        // Comes last, so that the files are in place and the variable points at them when the
        // scenes are given their names.
        registerGameScenes(engine::Engine::instance().scenes());
    }
    // The levels' build indexes are their numbers, so the level can be passed straight on.
    engine::Scene& open(int level) { return engine::Engine::instance().scenes().openNow(level); }

    // Must be declared before `variable`, which takes its path. Members go in reverse order, so
    // the variable is put back before the folder is deleted.
    TemporaryFolder assets;
    AssetsVariable variable{assets.path};
    // An entry appears with the first line of its level, so an empty map means nothing was logged
    // at all. Reading with lines[...] also adds an entry, so a test that checks lines.empty() must
    // do it before such a read.
    std::map<engine::LogLevel, std::vector<std::string>> lines;
};

// A level whose map gives no usable name falls back to levelSceneName(). When two levels want the
// same name, the lower one has it: level 1 keeps "Fixture Fields" and level 4 does without.
TEST_F(BuildListMaps, LevelsAreNamedByTheirMapsUnlessTheNameIsTaken) {
    engine::SceneManager& scenes = engine::Engine::instance().scenes();
    EXPECT_EQ(scenes.nameOf(1), "Fixture Fields");
    EXPECT_EQ(scenes.nameOf(2), levelSceneName(2));  // "Menu" is the menu's
    // Naming reads the file only, so a map the builder refuses still names its level.
    EXPECT_EQ(scenes.nameOf(3), "Broken Bridge");
    EXPECT_EQ(scenes.nameOf(4), levelSceneName(4));  // level 1 has it
    EXPECT_EQ(scenes.nameOf(5), levelSceneName(5));  // an empty name is none
    EXPECT_EQ(scenes.nameOf(6), levelSceneName(6));  // no map
    EXPECT_EQ(scenes.nameOf(7), levelSceneName(7));  // a file that is no map
    EXPECT_EQ(scenes.buildIndexOf("Menu"), kLevelCount + 1);
    EXPECT_TRUE(lines.empty());  // naming reads quietly; building reports
}

TEST_F(BuildListMaps, ALevelWithAMapPlaysTheMap) {
    engine::Scene& scene = open(1);
    // Tells the map from the course in code: the fixture has one of these and three ground blocks.
    EXPECT_EQ(named(scene, "Kamen").size(), 1u);
    EXPECT_EQ(named(scene, "Ground").size(), 3u);
    engine::Engine::instance().runHeadlessFrames(10);
    EXPECT_TRUE(lines[engine::LogLevel::Warning].empty());
    EXPECT_TRUE(lines[engine::LogLevel::Error].empty());
}

TEST_F(BuildListMaps, ALevelWithoutAMapPlaysTheCourseInCodeWithOneWarning) {
    engine::Scene& scene = open(6);
    // Exactly one, and it must be there before front() is called. A missing map is a warning and
    // not an error, unlike a map that is there but cannot be used.
    ASSERT_EQ(lines[engine::LogLevel::Warning].size(), 1u);
    const std::string& warning = lines[engine::LogLevel::Warning].front();
    EXPECT_NE(warning.find("level 6"), std::string::npos) << warning;
    EXPECT_NE(warning.find("level06.tmj"), std::string::npos) << warning;
    EXPECT_TRUE(lines[engine::LogLevel::Error].empty());
    std::vector<GameObject*> finish = named(scene, "Finish");
    ASSERT_EQ(finish.size(), 1u);
    // The finish of the course in code stands 6 units past its length, while the fixture's is at
    // 58.5, so its place shows which of the two was built.
    EXPECT_NEAR(position2(*finish.front()).x, demoCourseLength(6) + 6.0f, kTolerance);
}

TEST_F(BuildListMaps, AFileThatIsNoMapIsReportedAndTheCourseInCodeIsPlayed) {
    engine::Scene& scene = open(7);
    ASSERT_EQ(lines[engine::LogLevel::Error].size(), 1u);
    // Only the start is compared, since what follows is the detail of where the reading failed.
    EXPECT_TRUE(lines[engine::LogLevel::Error].front().starts_with("level07.tmj: not valid JSON"))
        << lines[engine::LogLevel::Error].front();
    EXPECT_EQ(named(scene, "Finish").size(), 1u);
}

TEST_F(BuildListMaps, ARefusedMapIsReportedAndTheCourseInCodeIsPlayed) {
    engine::Scene& scene = open(3);
    // The whole list is compared, so the fault must be reported once and with nothing beside it.
    EXPECT_EQ(lines[engine::LogLevel::Error],
              std::vector<std::string>{R"(level03.tmj: object 18 "roller": unknown type "Rollr")"});
    // The map's stone is fine in itself, but the refusal drops the map as a whole; nothing from it
    // is mixed into the course in code.
    EXPECT_TRUE(named(scene, "Kamen").empty());
    std::vector<GameObject*> finish = named(scene, "Finish");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_NEAR(position2(*finish.front()).x, demoCourseLength(3) + 6.0f, kTolerance);
    // The course played instead must also run, not just build: an exception in these frames fails
    // the test.
    engine::Engine::instance().runHeadlessFrames(10);
}

}  // namespace
}  // namespace velmora
