// The twenty level maps in assets/levels: each loads, has what a level needs
// (the "Ground" and "Objects" layers, one start, a finish on solid ground,
// its name), is 45 to 120 seconds long at its own run speed, offers more than
// 100 candies, uses the "ground" tileset whose picture has the size the
// tileset file gives, and plays: the level scene is built from the map and
// runs its first second without an error.
//
// With VELMORA_LEVELS_ROUNDTRIP_DIR naming a folder of the same maps saved
// again by Tiled (scripts/check-maps does this), each saved map must load to
// the same content as ours.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game_manager.hpp"
#include "platform/ads/house_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/tiled/tiled_map.hpp"
#include "platform/tiled/tiled_map_loader.hpp"
#include "scenes/build_list.hpp"
#include "scenes/tiled_level.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using engine::findTiledProperty;
using engine::loadTiledMap;
using engine::TiledClassValue;
using engine::TiledLayer;
using engine::TiledLayerKind;
using engine::TiledMap;
using engine::TiledObject;
using engine::TiledProperty;
using engine::tiledPropertyTypeName;
using engine::TiledTileset;

// Loads each level map and checks it in three ways: its data against the rules a level must meet,
// the scene the engine builds from it, and its content after being saved again by Tiled. The
// helpers turn map objects into world positions and property lists into text, and the tests
// compare those. The test parameter is the level number throughout, and the file name, the
// expected scene name and the scene to open all follow from it. The data tests need only the
// loader, the scene test runs the engine without a window, and the round trip is skipped unless a
// folder is given.
constexpr int kTilePixels = 32;
constexpr double kShortestSeconds = 45.0;
constexpr double kLongestSeconds = 120.0;
// The lowest count that is still more than 100, since the test compares with >=.
constexpr int kFewestCandies = 101;

fs::path levelsDir() {
    return fs::path(VELMORA_SOURCE_DIR) / "assets" / "levels";
}

// Pads the number to two digits: 7 gives level07.tmj.
std::string levelFile(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.tmj", number);
    return name;
}

// Numbers start at 1 and run to kLevelCount inclusive. The three suites below share this list, so
// a raised count asks for a new map in each of them.
std::vector<int> allLevels() {
    std::vector<int> numbers;
    for (int n = 1; n <= kLevelCount; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

std::string levelName(const testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}

// The objects of the "Objects" layer with their world centres.
struct Placed {
    // Points into the map's own layer, so a Placed must not outlive the map it came from.
    const TiledObject* object;
    engine::Vec2 centre;
    engine::Vec2 size;

    // World y grows upwards, so the lower edge is half the height below the centre: centre 3 and
    // height 2 give 2.
    float bottom() const { return centre.y - size.y * 0.5f; }
};

// Finds objects by type, in map order. A map without an "Objects" layer gives an empty list, so
// callers check the size before they read the first entry.
std::vector<Placed> objectsOf(const TiledMap& map, std::string_view type) {
    std::vector<Placed> found;
    const TiledLayer* layer = map.findLayer("Objects");
    if (layer == nullptr) {
        return found;
    }
    for (const TiledObject& object : layer->objects) {
        if (object.type == type) {
            found.push_back({&object, map.objectCentreWorld(*layer, object),
                             map.sizeToWorld(object.width, object.height)});
        }
    }
    return found;
}

// Absent and mistyped are treated differently. A missing property quietly gives the fallback; one
// that is present but not a float, such as an int, gives the fallback too but also fails the
// running test.
double floatProperty(const std::vector<TiledProperty>& properties, std::string_view name,
                     double fallback) {
    const TiledProperty* property = findTiledProperty(properties, name);
    if (property == nullptr) {
        return fallback;
    }
    if (const double* value = property->get<double>()) {
        return *value;
    }
    ADD_FAILURE() << "property " << name << " is not a float";
    return fallback;
}

// A "Candy" counts as one and a "CandyRow" as its `count` property. Five candies with rows of 10
// and 12 make 27. A row whose count is missing or not an int adds nothing, so it can only lower
// the total.
int candyCount(const TiledMap& map) {
    int candies = static_cast<int>(objectsOf(map, "Candy").size());
    for (const Placed& row : objectsOf(map, "CandyRow")) {
        const TiledProperty* count = findTiledProperty(row.object->properties, "count");
        if (count != nullptr && count->get<int>() != nullptr) {
            candies += *count->get<int>();
        }
    }
    return candies;
}

// The width and height a PNG file's header gives; 0 x 0 when it is no PNG.
std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Enough for the start of a PNG: an 8-byte signature, a 4-byte chunk length, the name IHDR at
    // offset 12, then width at 16 and height at 20. The bytes are unsigned so that values from 128
    // up do not turn negative in the shifts below.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A missing or short file leaves the stream in a failed state, so it ends here as well.
    if (!in || std::string_view(reinterpret_cast<char*>(head) + 12, 4) != "IHDR") {
        return {0, 0};
    }
    // PNG stores its numbers with the highest byte first: the bytes 0, 0, 2, 128 give 2 * 256 +
    // 128 = 640.
    auto word = [&head](int at) {
        return static_cast<int>(head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 |
                                head[at + 3]);
    };
    return {word(16), word(20)};
}

// Whether a ground tile's top is at world height `top` under world x.
bool groundTopAt(const TiledMap& map, float x, float top) {
    const TiledLayer* ground = map.findLayer("Ground");
    const int column = static_cast<int>(x);
    // Map rows count down from the top while world y counts up, one unit a tile. In a map 20 rows
    // high, a top at height 3 belongs to row 17. That cell must be filled and the one above it,
    // row 16, empty; otherwise the point would be inside the ground.
    const int row = map.height - static_cast<int>(top);
    return ground != nullptr && ground->gidAt(column, row) != 0 &&
           ground->gidAt(column, row - 1) == 0;
}

class LevelFileTest : public testing::TestWithParam<int> {
  protected:
    // Loads the map anew for each test, so none depends on what another did with it.
    void SetUp() override { map = loadTiledMap(levelsDir() / levelFile(GetParam())); }
    TiledMap map;
};

TEST_P(LevelFileTest, HasTheLayersAStartAFinishAndItsName) {
    const TiledLayer* ground = map.findLayer("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->kind, TiledLayerKind::Tiles);
    const TiledLayer* objects = map.findLayer("Objects");
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->kind, TiledLayerKind::Objects);
    EXPECT_EQ(map.tileWidth, kTilePixels);
    EXPECT_EQ(map.tileHeight, kTilePixels);

    EXPECT_EQ(objectsOf(map, "PlayerStart").size(), 1u);
    const std::vector<Placed> finishes = objectsOf(map, "Finish");
    // Fatal, because finishes[0] is read right after.
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_TRUE(groundTopAt(map, finishes[0].centre.x, finishes[0].bottom()))
        << "the finish stands in the air";

    const TiledProperty* name = findTiledProperty(map.properties, "name");
    ASSERT_NE(name, nullptr);
    // Null when the property exists but is not a string; the comparison below needs both pointers.
    ASSERT_NE(name->get<std::string>(), nullptr);
    EXPECT_EQ(*name->get<std::string>(), levelSceneName(GetParam()));
}

TEST_P(LevelFileTest, LastsFortyFiveToOneHundredTwentySecondsAtItsRunSpeed) {
    const std::vector<Placed> starts = objectsOf(map, "PlayerStart");
    const std::vector<Placed> finishes = objectsOf(map, "Finish");
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(finishes.size(), 1u);
    // A map that does not set MaxSpeed is timed at 8 units per second.
    const double speed = floatProperty(map.properties, "MaxSpeed", 8.0);
    // Plain distance over speed, as if the player ran at full speed from start to finish. At 8
    // units per second, 480 units take 60 seconds, and the limits allow 360 to 960 units.
    const double seconds = (finishes[0].centre.x - starts[0].centre.x) / speed;
    EXPECT_GE(seconds, kShortestSeconds);
    EXPECT_LE(seconds, kLongestSeconds);
}

TEST_P(LevelFileTest, OffersMoreThanAHundredCandies) {
    EXPECT_GE(candyCount(map), kFewestCandies);
}

TEST_P(LevelFileTest, UsesTheGroundTilesetWithItsPicture) {
    ASSERT_EQ(map.tilesets.size(), 1u);
    const TiledTileset& tileset = map.tilesets[0];
    EXPECT_EQ(tileset.source, "ground.tsj");
    EXPECT_EQ(tileset.name, "ground");
    EXPECT_EQ(tileset.tileWidth, kTilePixels);
    EXPECT_EQ(tileset.tileHeight, kTilePixels);
    EXPECT_EQ(tileset.image, "ground.png");
    ASSERT_GT(tileset.columns, 0);
    EXPECT_EQ(tileset.imageWidth, tileset.columns * kTilePixels);
    // Whole rows only: a picture 128 by 64 pixels has 4 columns and 2 rows, so the count must be
    // 8.
    EXPECT_EQ(tileset.tileCount, tileset.columns * (tileset.imageHeight / kTilePixels));
    // Tiled checks the picture's real size against the file's.
    EXPECT_EQ(pngSize(map.directory / tileset.imagePath),
              std::make_pair(tileset.imageWidth, tileset.imageHeight))
        << tileset.imagePath;

    const TiledLayer* ground = map.findLayer("Ground");
    ASSERT_NE(ground, nullptr);
    for (std::uint32_t gid : ground->gids) {
        // In Tiled's format gid 0 marks an empty cell, which belongs to no tileset.
        if (gid != 0) {
            // Stops at the first foreign tile, so one wrong tileset does not report a failure for
            // each cell.
            ASSERT_TRUE(tileset.contains(gid)) << "gid " << gid;
        }
    }
}

TEST_P(LevelFileTest, TheLevelBuilderTakesIt) {
    const TiledLevel level = TiledLevel::fromMap(map);
    EXPECT_EQ(level.name, levelSceneName(GetParam()));
    const std::vector<Placed> starts = objectsOf(map, "PlayerStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(level.setup.playerStart, starts[0].centre);
    // The fallback here is 0, not 8 as in the timing test, so a map without MaxSpeed passes only
    // if the builder gives the player a speed of 0. The cast narrows the map's double to the float
    // the player holds, which makes an exact comparison possible.
    EXPECT_EQ(level.setup.player.MaxSpeed,
              static_cast<float>(floatProperty(map.properties, "MaxSpeed", 0.0)));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelFileTest, testing::ValuesIn(allLevels()), levelName);

// ---- the level scene, built from the map

class LevelSceneFromMapTest : public test::CoreFixtureWith<testing::TestWithParam<int>> {
  protected:
    void SetUp() override {
        test::CoreFixtureWith<testing::TestWithParam<int>>::SetUp();
        engine::Engine& e = engine::Engine::instance();
        registerGameScenes(e.scenes());
        // The engine is handed the address of a member of this fixture, which dies with the test.
        // TearDown therefore detaches it before the base class cleans up.
        e.setInputSource(&input);
    }
    void TearDown() override {
        engine::Engine::instance().setInputSource(nullptr);
        test::CoreFixtureWith<testing::TestWithParam<int>>::TearDown();
    }
    void frames(int n) { engine::Engine::instance().runHeadlessFrames(n); }
    engine::ScriptedInput input;
};

TEST_P(LevelSceneFromMapTest, RunsItsFirstSecondWithoutAnError) {
    const TiledMap map = loadTiledMap(levelsDir() / levelFile(GetParam()));
    // The level number itself selects the scene, so the registered order has to agree with the
    // numbering of the maps.
    engine::Engine::instance().scenes().openNow(GetParam());
    frames(2);
    // Submits until play begins. A level already in play gets no tap, and the limit of ten makes
    // one that never starts fail at the assertion below instead of looping forever.
    for (int page = 0; page < 10 && GameManager::Instance().CurrentStatus() != GameStatus::Play;
         ++page) {
        input.tap("Submit");
        frames(2);
    }
    ASSERT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Play);
    engine::Scene& scene = engine::Scenes::active();
    engine::GameObject* player = scene.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    // Taken once play has begun, so frames spent before that do not count towards the distance.
    const float startX = player->transform().position().x;
    frames(60);

    EXPECT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Play);
    EXPECT_GT(player->transform().position().x, startX + 5.0f) << "the player does not run";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(sandbox->errors().empty()) << sandbox->errors().front();
    // The finish of the map, not of the course laid out in code.
    engine::GameObject* finish = scene.findWithTag("Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_FLOAT_EQ(finish->transform().position().x, objectsOf(map, "Finish")[0].centre.x);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelSceneFromMapTest, testing::ValuesIn(allLevels()),
                         levelName);

// ---- the same maps after a round trip through Tiled

std::string text(const std::vector<TiledProperty>& properties);

// Writes name:type=value. The type is part of the text because a float 8 and an int 8 would
// otherwise both print as 8. A class value calls the list version declared above, which calls this
// one for each member, so nested classes are written out to their full depth.
std::string text(const TiledProperty& p) {
    std::ostringstream out;
    // Twelve significant digits, so a difference in the last bits of a double does not count as a
    // change.
    out << std::setprecision(12) << p.name << ":" << tiledPropertyTypeName(p.type) << "=";
    if (const auto* s = p.get<std::string>()) {
        out << '"' << *s << '"';
    } else if (const auto* i = p.get<int>()) {
        out << *i;
    } else if (const auto* d = p.get<double>()) {
        out << *d;
    } else if (const auto* b = p.get<bool>()) {
        out << (*b ? "true" : "false");
    } else if (const auto* c = p.get<TiledClassValue>()) {
        out << "{" << text(c->members) << "}";
    } else {
        out << "?";
    }
    return out.str();
}

std::string text(const std::vector<TiledProperty>& properties) {
    std::string all;
    for (const TiledProperty& p : properties) {
        // Keeps the order of the list, so the same properties in another order give a different
        // text.
        all += text(p) + " ";
    }
    return all;
}

// Everything of a map that the game reads, one line per item, so that a
// difference shows as the lines that differ.
std::string contentOf(const TiledMap& map) {
    std::ostringstream out;
    out << std::setprecision(12) << "map " << map.width << "x" << map.height << " tiles "
        << map.tileWidth << "x" << map.tileHeight << " class " << map.className << "\n";
    out << "properties " << text(map.properties) << "\n";
    for (const TiledTileset& t : map.tilesets) {
        // The image is given by its name, and the map's folder and the resolved image path are not
        // printed. Two copies of a map in different folders can therefore compare equal.
        out << "tileset " << t.firstGid << " " << t.name << " " << t.tileWidth << "x"
            << t.tileHeight << " count " << t.tileCount << " columns " << t.columns << " image "
            << t.image << " " << t.imageWidth << "x" << t.imageHeight << "\n";
    }
    for (const TiledLayer& layer : map.layers) {
        out << "layer " << layer.name << " kind " << static_cast<int>(layer.kind) << " visible "
            << layer.visible << " opacity " << layer.opacity << " offset " << layer.offsetX << ","
            << layer.offsetY << " " << text(layer.properties) << "\n";
        // One line for each row of tiles, so a changed tile shows up in its own row and not as one
        // huge differing line.
        for (int row = 0; row < layer.height; ++row) {
            out << "  row " << row << ":";
            for (int column = 0; column < layer.width; ++column) {
                out << " " << layer.gidAt(column, row);
            }
            out << "\n";
        }
        for (const TiledObject& o : layer.objects) {
            // The id is included, so an object that was renumbered counts as changed even if it
            // looks the same.
            out << "  object " << o.id << " \"" << o.name << "\" " << o.type << " shape "
                << static_cast<int>(o.shape) << " at " << o.x << "," << o.y << " size " << o.width
                << "x" << o.height << " turned " << o.rotation << " visible " << o.visible << " "
                << text(o.properties) << "\n";
        }
    }
    return out.str();
}

class RoundTripTest : public testing::TestWithParam<int> {};

TEST_P(RoundTripTest, TiledSavesTheMapToTheSameContent) {
    const char* dir = std::getenv("VELMORA_LEVELS_ROUNDTRIP_DIR");
    // An unset and an empty variable are treated alike: the test is reported as skipped, not as
    // passed.
    if (dir == nullptr || *dir == '\0') {
        GTEST_SKIP() << "set VELMORA_LEVELS_ROUNDTRIP_DIR (scripts/check-maps does)";
    }
    const TiledMap ours = loadTiledMap(levelsDir() / levelFile(GetParam()));
    const TiledMap saved = loadTiledMap(fs::path(dir) / levelFile(GetParam()));
    EXPECT_EQ(contentOf(saved), contentOf(ours));
    // Equal text covers only what contentOf prints, so the saved map must also get through the
    // level builder.
    EXPECT_NO_THROW(TiledLevel::fromMap(saved));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, RoundTripTest, testing::ValuesIn(allLevels()), levelName);

}  // namespace
}  // namespace velmora
