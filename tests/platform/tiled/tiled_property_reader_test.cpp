// The level builder reads settings through TiledPropertyReader: absent
// settings take their defaults, present ones must have the type the builder
// expects, and a refusal reads like the loader's.
#include "platform/tiled/tiled_property_reader.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/tiled/tiled_map_loader.hpp"
#include "tiled_test_maps.hpp"

namespace {

using namespace engine;
using tiled_test::mapsDir;
using tiled_test::refusal;

// Every test reads one small map parsed from inline JSON, with properties at map, layer and object
// level. The object carries one property of each type the tests read, plus a color with an empty
// value.
class TiledPropertyReaderTest : public testing::Test {
  protected:
    // The file name given to the parser, level03.tmj, is the prefix the refusal tests expect at
    // the start of each message, so changing it here means changing those lines too.
    TiledPropertyReaderTest()
        : map(parseTiledMap(R"({"orientation":"orthogonal","width":2,"height":2,"tilewidth":8,
            "tileheight":8,
            "properties":[{"name":"gravity","type":"float","value":-9.5}],
            "layers":[{"id":3,"name":"Things","type":"objectgroup",
             "properties":[{"name":"solid","type":"bool","value":true}],
             "objects":[{"id":17,"name":"stone","type":"Stone","x":0,"y":0,"properties":[
              {"name":"distance","type":"int","value":5},
              {"name":"speed","type":"float","value":1.5},
              {"name":"label","type":"string","value":"big"},
              {"name":"sound","type":"file","value":"hit.wav"},
              {"name":"falls","type":"bool","value":false},
              {"name":"tint","type":"color","value":"#ff102030"},
              {"name":"glow","type":"color","value":""}]}]}]})",
                            mapsDir(), "level03.tmj")),
          stone(TiledPropertyReader::ofObject(map, map.layers[0].objects[0])) {}

    // Must stay declared before stone: members are initialized in declaration order, and stone is
    // built from map and its first object.
    TiledMap map;
    TiledPropertyReader stone;
};

// The require calls name settings that exist, while the get calls also cover absent names, where
// the fallback comes back unchanged.
TEST_F(TiledPropertyReaderTest, ReadsPresentSettingsAndDefaultsAbsentOnes) {
    EXPECT_TRUE(stone.has("distance"));
    EXPECT_FALSE(stone.has("height"));
    EXPECT_EQ(stone.requireInt("distance"), 5);
    EXPECT_EQ(stone.getInt("height", 3), 3);
    EXPECT_DOUBLE_EQ(stone.requireFloat("speed"), 1.5);
    // A float setting takes an int property: 5 is 5.0.
    EXPECT_DOUBLE_EQ(stone.getFloat("distance", 0.0), 5.0);
    EXPECT_DOUBLE_EQ(stone.getFloat("mass", 2.0), 2.0);
    EXPECT_EQ(stone.requireString("label"), "big");
    EXPECT_EQ(stone.getString("other", "none"), "none");
    EXPECT_FALSE(stone.requireBool("falls"));
    EXPECT_TRUE(stone.getBool("rolls", true));
    // Tiled writes alpha first, so #ff102030 is alpha ff, then red 10, green 20, blue 30, while
    // TiledColor lists alpha last.
    EXPECT_EQ(stone.requireColor("tint"), (TiledColor{0x10, 0x20, 0x30, 0xff}));
    // An empty color is present in the map but counts as unset, so the fallback is returned just
    // as for an absent property.
    EXPECT_EQ(stone.getColor("glow", TiledColor{1, 2, 3, 4}), (TiledColor{1, 2, 3, 4}));

    EXPECT_DOUBLE_EQ(TiledPropertyReader::ofMap(map).requireFloat("gravity"), -9.5);
    EXPECT_TRUE(TiledPropertyReader::ofLayer(map, map.layers[0]).requireBool("solid"));
}

// One refused read: a label for test output, the call to make and the exact message it must
// produce.
struct BadRead {
    const char* name;
    // The reader is passed as const, so the generic lambdas below compile only while the methods
    // they call are const.
    std::function<void(const TiledPropertyReader&)> read;
    const char* line;
};

// A fallback covers absence, not a wrong type: getInt on speed is refused although 0 was offered.
// Widening also goes one way, as an int reads as a float but a float does not read as an int.
TEST_F(TiledPropertyReaderTest, RefusesMissingAndMistypedSettings) {
    const BadRead cases[] = {
        {"missing int", [](auto& r) { r.requireInt("height"); },
         R"(level03.tmj: object 17 "stone": property "height" is missing)"},
        {"float as int", [](auto& r) { r.getInt("speed", 0); },
         R"(level03.tmj: object 17 "stone": property "speed" must be int, got float)"},
        {"string as int", [](auto& r) { r.requireInt("label"); },
         R"(level03.tmj: object 17 "stone": property "label" must be int, got string)"},
        {"string as float", [](auto& r) { r.getFloat("label", 0.0); },
         R"(level03.tmj: object 17 "stone": property "label" must be float, got string)"},
        {"int as string", [](auto& r) { r.getString("distance", ""); },
         R"(level03.tmj: object 17 "stone": property "distance" must be string, got int)"},
        {"file as string", [](auto& r) { r.requireString("sound"); },
         R"(level03.tmj: object 17 "stone": property "sound" must be string, got file)"},
        {"int as bool", [](auto& r) { r.getBool("distance", false); },
         R"(level03.tmj: object 17 "stone": property "distance" must be bool, got int)"},
        {"string as color", [](auto& r) { r.getColor("label", {}); },
         R"(level03.tmj: object 17 "stone": property "label" must be color, got string)"},
        {"unset color", [](auto& r) { r.requireColor("glow"); },
         R"(level03.tmj: object 17 "stone": property "glow" is an unset color)"},
        {"builder's own check",
         [](auto& r) { r.fail("property \"label\" names no size: \"big\""); },
         R"(level03.tmj: object 17 "stone": property "label" names no size: "big")"},
    };
    for (const BadRead& c : cases) {
        EXPECT_EQ(refusal([&] { c.read(stone); }), c.line) << c.name;
    }
    // The place named in a message depends on the reader's source: a map is just "map", while a
    // layer, like an object, shows its id and name.
    EXPECT_EQ(refusal([&] { TiledPropertyReader::ofMap(map).requireInt("gravity"); }),
              R"(level03.tmj: map: property "gravity" must be int, got float)");
    EXPECT_EQ(refusal([&] { TiledPropertyReader::ofLayer(map, map.layers[0]).requireInt("x"); }),
              R"(level03.tmj: layer 3 "Things": property "x" is missing)");
}

// An empty optional marks text that must not parse.
struct ColorCase {
    const char* text;
    std::optional<TiledColor> color;
};

TEST(TiledColorTest, ParsesTiledsTwoFormsOnly) {
    // Six hex digits give an opaque color with alpha 255, and eight put alpha first, so #80a0b1c2
    // has alpha 80. Digits may be upper or lower case. The hash is required, and lengths of five,
    // seven or ten digits are rejected.
    const ColorCase cases[] = {
        {"#000000", TiledColor{0, 0, 0, 255}},
        {"#A0b1C2", TiledColor{0xa0, 0xb1, 0xc2, 255}},
        {"#80a0b1c2", TiledColor{0xa0, 0xb1, 0xc2, 0x80}},
        {"", std::nullopt},
        {"a0b1c2", std::nullopt},
        {"#a0b1c", std::nullopt},
        {"#a0b1c2d", std::nullopt},
        {"#g0b1c2", std::nullopt},
        {"#a0b1c2dd00", std::nullopt},
    };
    for (const ColorCase& c : cases) {
        // The quotes keep the empty-text case visible in a failure message.
        EXPECT_EQ(TiledColor::parse(c.text), c.color) << '"' << c.text << '"';
    }
    engine::Color white = TiledColor{255, 255, 255, 255}.toColor();
    EXPECT_EQ(white, engine::Color::white());
}

}  // namespace
