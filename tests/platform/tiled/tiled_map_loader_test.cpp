// The loader reads what Tiled writes: every tile data encoding, flips,
// embedded and external tilesets, both spellings of an object's type, typed
// properties, each object shape with its own origin, and group layers.
#include "platform/tiled/tiled_map_loader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tiled_test_maps.hpp"

namespace {

using namespace engine;
using tiled_test::mapsDir;

// Returns the first match in layer order. The reference points into the map, so the map must
// outlive it. A name that is not found throws, which fails the test at once instead of handing on
// a null.
const TiledObject& objectNamed(const TiledMap& map, std::string_view name) {
    for (const TiledLayer& layer : map.layers) {
        for (const TiledObject& object : layer.objects) {
            if (object.name == name) {
                return object;
            }
        }
    }
    throw std::runtime_error("no object " + std::string(name));
}

// ---- tile data

// csv.tmj and the base64 fixtures hold the same 4 x 3 tiles (see
// maps/encode_tile_data.py): flip bits on some, the hexagonal bit on one.
const std::vector<std::uint32_t> kGroundGids = {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8};

// The parameter is a fixture's file name, so the one set of expectations below holds for all the
// encodings.
class TileDataEncodingTest : public testing::TestWithParam<const char*> {};

TEST_P(TileDataEncodingTest, ClearsTheFlipBitsAndKeepsTheFlips) {
    TiledMap map = loadTiledMap(mapsDir() / GetParam());
    ASSERT_EQ(map.layers.size(), 1u);
    const TiledLayer& ground = map.layers[0];
    EXPECT_EQ(ground.kind, TiledLayerKind::Tiles);
    EXPECT_EQ(ground.width, 4);
    EXPECT_EQ(ground.height, 3);
    EXPECT_EQ(ground.gids, kGroundGids);

    const TiledFlips none{};
    // One entry for each of the 4 x 3 tiles, row by row. In the first nine places the gid equals
    // the index, so flips[2] belongs to gid 2 in column 2, row 0.
    std::vector<TiledFlips> flips(12, none);
    flips[2] = {.horizontal = true};
    flips[3] = {.vertical = true};
    flips[4] = {.diagonal = true};
    flips[5] = {.horizontal = true, .vertical = true, .diagonal = true};
    // gid 6 carries only the hexagonal rotation bit: cleared, and no flip on an orthogonal map.
    EXPECT_EQ(ground.flips, flips);

    EXPECT_EQ(ground.gidAt(2, 0), 2u);
    EXPECT_EQ(ground.flipsAt(2, 0), (TiledFlips{.horizontal = true}));
    // Column 1, row 1 is index 1 * 4 + 1 = 5.
    EXPECT_EQ(ground.gidAt(1, 1), 5u);
    // Column 4 is just outside a width of 4. Row * width + column alone would give index 4 and
    // return gid 4, the first tile of the next row, so the column needs a check of its own.
    // Outside the layer the answer is 0, the gid of an empty cell.
    EXPECT_EQ(ground.gidAt(4, 0), 0u);
    EXPECT_EQ(ground.gidAt(0, -1), 0u);
}

INSTANTIATE_TEST_SUITE_P(Encodings, TileDataEncodingTest,
                         testing::Values("csv.tmj", "base64_none.tmj", "base64_zlib.tmj",
                                         "base64_gzip.tmj"));

// ---- the map itself

TEST(TiledMapLoaderTest, ReadsTheMapsSizeNameAndFolder) {
    TiledMap map = loadTiledMap(mapsDir() / "objects.tmj");
    EXPECT_EQ(map.fileName, "objects.tmj");
    // The folder is kept apart from the file name because relative paths in the map start from it.
    EXPECT_EQ(map.directory, mapsDir());
    EXPECT_EQ(map.className, "Level");
    EXPECT_EQ(map.width, 10);
    EXPECT_EQ(map.height, 6);
    EXPECT_EQ(map.tileWidth, 32);
    EXPECT_EQ(map.tileHeight, 32);
    ASSERT_TRUE(map.backgroundColor.has_value());
    // Alpha is the last member, although a file writes it first: "#80102030" is read as {0x10,
    // 0x20, 0x30, 0x80}.
    EXPECT_EQ(*map.backgroundColor, (TiledColor{0xaa, 0xcc, 0xee, 0x88}));
}

TEST(TiledMapLoaderTest, ParsesFromMemoryWithTheGivenFolderAndName) {
    // The smallest map used here: it has no "tilesets" and no "backgroundcolor". Leaving these out
    // is allowed and gives an empty list and an empty optional, while "layers" is present though
    // it has no entries.
    std::string text = R"({"orientation":"orthogonal","width":1,"height":1,"tilewidth":8,
        "tileheight":8,"layers":[]})";
    TiledMap map = parseTiledMap(text, "levels", "level07.tmj");
    EXPECT_EQ(map.fileName, "level07.tmj");
    EXPECT_EQ(map.directory, std::filesystem::path("levels"));
    EXPECT_TRUE(map.layers.empty());
    EXPECT_TRUE(map.tilesets.empty());
    EXPECT_FALSE(map.backgroundColor.has_value());
}

// ---- tilesets

TEST(TiledMapLoaderTest, ReadsEmbeddedAndExternalTilesetsWithTheirGidRanges) {
    TiledMap map = loadTiledMap(mapsDir() / "two_tilesets.tmj");
    ASSERT_EQ(map.tilesets.size(), 2u);
    const TiledTileset& ground = map.tilesets[0];
    const TiledTileset& props = map.tilesets[1];

    EXPECT_EQ(ground.name, "ground");
    EXPECT_EQ(ground.source, "");
    // A first gid of 1 and 8 tiles give this tileset the gids 1 to 8, so the next one can start at
    // 9.
    EXPECT_EQ(ground.firstGid, 1);
    EXPECT_EQ(ground.tileCount, 8);
    EXPECT_EQ(ground.columns, 4);
    EXPECT_EQ(ground.image, "ground.png");
    // An embedded tileset has no file of its own, so its image path starts from the map's folder.
    EXPECT_EQ(ground.imagePath, std::filesystem::path("ground.png"));
    EXPECT_EQ(ground.imageWidth, 64);
    EXPECT_EQ(ground.imageHeight, 32);

    EXPECT_EQ(props.name, "props");
    EXPECT_EQ(props.source, "tilesets/props.tsj");
    EXPECT_EQ(props.firstGid, 9);
    EXPECT_EQ(props.tileWidth, 16);
    // The image path is relative to the .tsj file, which sits in a subfolder.
    EXPECT_EQ(props.image, "props.png");
    // image keeps the text as written, and imagePath puts the folder of the .tsj in front:
    // "tilesets" and "props.png" give "tilesets/props.png". Loading from image instead would look
    // in the map's folder.
    EXPECT_EQ(props.imagePath, std::filesystem::path("tilesets/props.png"));
    ASSERT_EQ(props.properties.size(), 1u);
    EXPECT_EQ(*props.properties[0].get<std::string>(), "front");

    // The rows sit on both ends of each range: 1 and 8 for ground, 9 and 12 for props. Gid 0 means
    // no tile, and 13 is one past the last tileset, so both give null.
    struct Owner {
        std::uint32_t gid;
        const TiledTileset* tileset;
    };
    for (Owner o : {Owner{0, nullptr}, Owner{1, &ground}, Owner{8, &ground}, Owner{9, &props},
                    Owner{12, &props}, Owner{13, nullptr}}) {
        // This compares addresses, not contents: tilesetFor must return the element inside
        // map.tilesets that ground and props refer to.
        EXPECT_EQ(map.tilesetFor(o.gid), o.tileset) << "gid " << o.gid;
    }

    const TiledLayer& layer = map.layers[0];
    // These are gids with the flip bits already cleared. The flip of a tile is found through
    // flipsAt only.
    EXPECT_EQ(layer.gids, (std::vector<std::uint32_t>{1, 8, 9, 12, 0, 9, 0, 0}));
    EXPECT_EQ(layer.flipsAt(1, 1), (TiledFlips{.horizontal = true}));

    const TiledObject& spring = objectNamed(map, "spring");
    EXPECT_EQ(spring.shape, TiledObjectShape::Tile);
    EXPECT_EQ(spring.gid, 10u);
    EXPECT_EQ(spring.flips, (TiledFlips{.horizontal = true}));
    EXPECT_EQ(map.tilesetFor(spring.gid), &props);
    // A tileset's tiles are numbered from 0, so the gid becomes a local id by taking off firstGid:
    // 10 - 9 = 1, the spring. The cast keeps the subtraction signed, as gid is unsigned.
    const TiledTile* tile = props.findTile(static_cast<int>(spring.gid) - props.firstGid);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->type, "Spring");
}

TEST(TiledMapLoaderTest, ReadsPerTileTypesAndPropertiesInEitherSpelling) {
    TiledMap map = loadTiledMap(mapsDir() / "two_tilesets.tmj");
    const TiledTileset& props = map.tilesets[1];
    // The tileset covers four gids, 9 to 12, but only tiles with an entry in the file are listed.
    ASSERT_EQ(props.tiles.size(), 2u);
    EXPECT_EQ(props.findTile(0)->type, "Candy");   // written as "type"
    EXPECT_EQ(props.findTile(1)->type, "Spring");  // written as "class"
    const TiledProperty* force = findTiledProperty(props.findTile(1)->properties, "force");
    ASSERT_NE(force, nullptr);
    EXPECT_EQ(force->type, TiledPropertyType::Float);
    EXPECT_DOUBLE_EQ(*force->get<double>(), 2.5);
    // Local id 2 is gid 11, a real tile of this tileset without an entry. Null from findTile
    // therefore does not mean that the gid is wrong, and callers have to check for it.
    EXPECT_EQ(props.findTile(2), nullptr);
}

// Tiled 1.9 wrote an object's and a tile's type as "class", 1.10 as "type".
TEST(TiledMapLoaderTest, ReadsTiled19ClassAndTiled110TypeAlike) {
    // Both files go through the same checks, so code that uses the map need not know which
    // spelling a file had. SCOPED_TRACE adds the file name to a failure.
    for (const char* file : {"style_1_9.tmj", "style_1_10.tmj"}) {
        SCOPED_TRACE(file);
        TiledMap map = loadTiledMap(mapsDir() / file);
        ASSERT_EQ(map.layers.size(), 1u);
        EXPECT_EQ(map.layers[0].className, "Hazards");
        EXPECT_EQ(objectNamed(map, "stone").type, "Stone");
        EXPECT_EQ(objectNamed(map, "candy").type, "Candy");
        EXPECT_EQ(map.tilesets[0].findTile(0)->type, "Candy");
    }
}

TEST(TiledMapLoaderTest, AcceptsTypeAndClassWhenTheyAgree) {
    std::string text = R"({"orientation":"orthogonal","width":1,"height":1,"tilewidth":8,
        "tileheight":8,"layers":[{"type":"objectgroup","name":"o","objects":[
        {"id":1,"name":"a","type":"Stone","class":"Stone","x":0,"y":0}]}]})";
    // Two fields that agree are accepted. If they differ the map is refused, since neither could
    // be preferred without guessing.
    TiledMap map = parseTiledMap(text, mapsDir(), "both.tmj");
    EXPECT_EQ(map.layers[0].objects[0].type, "Stone");
}

// ---- properties

TEST(TiledMapLoaderTest, KeepsMapPropertiesTyped) {
    TiledMap map = loadTiledMap(mapsDir() / "objects.tmj");
    // Throws on an unknown name, so the dereferences below never meet a null for a missing
    // property. The pointers it returns lead into map.properties.
    auto find = [&](std::string_view name) {
        const TiledProperty* property = findTiledProperty(map.properties, name);
        if (property == nullptr) {
            throw std::runtime_error("no property " + std::string(name));
        }
        return property;
    };
    EXPECT_EQ(map.properties.size(), 10u);

    EXPECT_EQ(find("RunSpeed")->type, TiledPropertyType::Float);
    EXPECT_DOUBLE_EQ(*find("RunSpeed")->get<double>(), 7.5);
    EXPECT_EQ(find("JumpForce")->type, TiledPropertyType::Int);
    EXPECT_EQ(*find("JumpForce")->get<int>(), 12);
    EXPECT_EQ(find("LevelName")->type, TiledPropertyType::String);
    EXPECT_EQ(*find("LevelName")->get<std::string>(), "Meadow");
    EXPECT_EQ(find("Night")->type, TiledPropertyType::Bool);
    EXPECT_EQ(*find("Night")->get<bool>(), false);
    EXPECT_EQ(find("Sky")->type, TiledPropertyType::Color);
    // The file may leave out alpha, and the color is then fully opaque, 0xff.
    EXPECT_EQ(*find("Sky")->get<TiledColor>(), (TiledColor{0x33, 0x66, 0x99, 0xff}));
    EXPECT_EQ(find("Unset")->type, TiledPropertyType::Color);
    // A color that was never set keeps the type Color but holds std::monostate. Code that reads a
    // color must therefore check get<TiledColor> for null, even when the type says Color.
    EXPECT_NE(find("Unset")->get<std::monostate>(), nullptr);
    EXPECT_EQ(find("Music")->type, TiledPropertyType::File);
    // A file path is held as a plain string, so only the property's type tells it from text. The
    // same goes for an object reference, which is held as an int like any whole number.
    EXPECT_EQ(*find("Music")->get<std::string>(), "music/meadow.ogg");
    EXPECT_EQ(find("Finish")->type, TiledPropertyType::Object);
    EXPECT_EQ(*find("Finish")->get<int>(), 7);
    // A property without a type is a string.
    EXPECT_EQ(find("Untyped")->type, TiledPropertyType::String);
    EXPECT_EQ(*find("Untyped")->get<std::string>(), "plain");

    const TiledProperty* camera = find("Camera");
    EXPECT_EQ(camera->type, TiledPropertyType::Class);
    EXPECT_EQ(camera->propertyType, "CameraSettings");
    // A class value is a list of properties again, searched with the same findTiledProperty. Its
    // members carry no type name in the file, so each type here follows from the kind of JSON
    // value, and a class can hold another class, as limits does.
    const auto& members = camera->get<TiledClassValue>()->members;
    ASSERT_EQ(members.size(), 5u);
    EXPECT_EQ(findTiledProperty(members, "band")->type, TiledPropertyType::Int);
    EXPECT_EQ(findTiledProperty(members, "follow")->type, TiledPropertyType::Bool);
    EXPECT_EQ(findTiledProperty(members, "label")->type, TiledPropertyType::String);
    EXPECT_EQ(findTiledProperty(members, "offset")->type, TiledPropertyType::Float);
    const TiledProperty* limits = findTiledProperty(members, "limits");
    ASSERT_EQ(limits->type, TiledPropertyType::Class);
    EXPECT_EQ(*limits->get<TiledClassValue>()->members[0].get<int>(), 70);
}

// Each row is a one-property map that loads; the value keeps the type the file gives it.
struct GoodProperty {
    const char* json;
    TiledPropertyType type;
    TiledProperty::Value value;
};

class GoodPropertyTest : public testing::TestWithParam<GoodProperty> {};

TEST_P(GoodPropertyTest, KeepsTheValueInItsType) {
    std::string text = std::string(R"({"orientation":"orthogonal","width":1,"height":1,
        "tilewidth":8,"tileheight":8,"layers":[],"properties":[)") +
                       GetParam().json + "]}";
    TiledMap map = parseTiledMap(text, mapsDir(), "props.tmj");
    ASSERT_EQ(map.properties.size(), 1u);
    EXPECT_EQ(map.properties[0].type, GetParam().type) << GetParam().json;
    // For an unset color and for a class this is the only check on the value, since the visit
    // below leaves both out.
    EXPECT_TRUE(map.properties[0].value.index() == GetParam().value.index()) << GetParam().json;
    // ASSERT_NE returns from this lambda alone, which is enough to keep the next line from
    // dereferencing a null.
    auto same = [&](auto expected) {
        using T = decltype(expected);
        ASSERT_NE(map.properties[0].get<T>(), nullptr) << GetParam().json;
        EXPECT_EQ(*map.properties[0].get<T>(), expected) << GetParam().json;
    };
    std::visit(
        [&](const auto& expected) {
            using T = std::decay_t<decltype(expected)>;
            // The branch is dropped at compile time for these two types, so same is never built
            // for TiledClassValue and needs no comparison or printing for it.
            if constexpr (!std::is_same_v<T, std::monostate> &&
                          !std::is_same_v<T, TiledClassValue>) {
                same(expected);
            }
        },
        GetParam().value);
}

// The C++ type of the last column matters: 3.0 picks the double alternative, where 3 would pick
// int and fail the index check. Strings are spelled std::string for the same reason. The object
// reference 0 loads although this map has no objects, so 0 is exempt from the rule that a
// reference must point at an object in the map.
INSTANTIATE_TEST_SUITE_P(
    Values, GoodPropertyTest,
    testing::Values(
        GoodProperty{R"({"name":"p","type":"int","value":-3})", TiledPropertyType::Int, -3},
        // Whole numbers written as 4.0 are still whole numbers.
        GoodProperty{R"({"name":"p","type":"int","value":4.0})", TiledPropertyType::Int, 4},
        GoodProperty{R"({"name":"p","type":"int","value":2147483647})", TiledPropertyType::Int,
                     2147483647},
        GoodProperty{R"({"name":"p","type":"float","value":3})", TiledPropertyType::Float, 3.0},
        GoodProperty{R"({"name":"p","type":"float","value":-0.25})", TiledPropertyType::Float,
                     -0.25},
        GoodProperty{R"({"name":"p","type":"bool","value":true})", TiledPropertyType::Bool, true},
        GoodProperty{R"({"name":"p","value":"x"})", TiledPropertyType::String, std::string("x")},
        GoodProperty{R"({"name":"p","type":"string","propertytype":"HintType","value":"Jump"})",
                     TiledPropertyType::String, std::string("Jump")},
        GoodProperty{R"({"name":"p","type":"color","value":"#102030"})", TiledPropertyType::Color,
                     TiledColor{0x10, 0x20, 0x30, 0xff}},
        GoodProperty{R"({"name":"p","type":"color","value":"#80102030"})", TiledPropertyType::Color,
                     TiledColor{0x10, 0x20, 0x30, 0x80}},
        GoodProperty{R"({"name":"p","type":"color","value":""})", TiledPropertyType::Color,
                     std::monostate{}},
        GoodProperty{R"({"name":"p","type":"file","value":"a.png"})", TiledPropertyType::File,
                     std::string("a.png")},
        GoodProperty{R"({"name":"p","type":"object","value":0})", TiledPropertyType::Object, 0},
        GoodProperty{R"({"name":"p","type":"class","value":{}})", TiledPropertyType::Class,
                     TiledClassValue{}}));

// ---- objects

TEST(TiledMapLoaderTest, ReadsEachObjectShape) {
    TiledMap map = loadTiledMap(mapsDir() / "objects.tmj");
    const TiledLayer* layer = map.findLayer("Objects");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->kind, TiledLayerKind::Objects);
    // Stops here on a wrong count, before the lookups by name below.
    ASSERT_EQ(layer->objects.size(), 8u);

    const TiledObject& stone = objectNamed(map, "stone");
    EXPECT_EQ(stone.id, 1);
    EXPECT_EQ(stone.type, "Stone");
    EXPECT_EQ(stone.shape, TiledObjectShape::Rectangle);
    EXPECT_EQ(stone.describe(), "object 1 \"stone\"");
    EXPECT_EQ(*findTiledProperty(stone.properties, "distance")->get<int>(), 5);

    const TiledObject& candy = objectNamed(map, "candy");
    EXPECT_EQ(candy.shape, TiledObjectShape::Tile);
    EXPECT_EQ(candy.gid, 3u);
    // The gid 3 lies in a tileset that starts at 1, so its local id is 3 - 1 = 2.
    EXPECT_EQ(map.tilesetFor(candy.gid)->findTile(2)->type, "Candy");

    EXPECT_EQ(objectNamed(map, "spawn").shape, TiledObjectShape::Point);
    const TiledObject& zone = objectNamed(map, "zone");
    EXPECT_EQ(zone.shape, TiledObjectShape::Ellipse);
    // A hidden object is loaded like the others and only marked, so code that must skip it has to
    // look at visible.
    EXPECT_FALSE(zone.visible);

    const TiledObject& path = objectNamed(map, "path");
    EXPECT_EQ(path.shape, TiledObjectShape::Polygon);
    // The points are relative to the object's own position. Their box is 64 by 32 with its middle
    // at (32, 16), and the centre expected further down is (132, 116), which puts the object at
    // (100, 100).
    EXPECT_EQ(path.points, (std::vector<TiledPoint>{{0, 0}, {64, 0}, {64, 32}}));

    const TiledObject& sign = objectNamed(map, "sign");
    EXPECT_EQ(sign.shape, TiledObjectShape::Text);
    EXPECT_EQ(sign.text, "Hello");

    const TiledObject& turned = objectNamed(map, "turned");
    EXPECT_EQ(turned.gid, 3u);
    EXPECT_EQ(turned.flips, (TiledFlips{.horizontal = true}));
    EXPECT_DOUBLE_EQ(turned.rotation, 90.0);
    // Pixels have y pointing down and the world has it pointing up, so a clockwise quarter turn,
    // 90 in the file, is -90 in the world.
    EXPECT_DOUBLE_EQ(turned.worldRotationDegrees(), -90.0);
}

// A rectangle's (x, y) is its top-left corner; a tile object's is its bottom-left.
TEST(TiledObjectTest, RectangleAndTileObjectsHaveDifferentOrigins) {
    TiledObject rectangle;
    rectangle.x = 64;
    rectangle.y = 96;
    rectangle.width = 32;
    rectangle.height = 16;
    TiledObject tile = rectangle;
    tile.shape = TiledObjectShape::Tile;
    // Both have the same numbers and differ in shape only. The middle is x = 64 + 32 / 2 = 80 for
    // both. The rectangle reaches down from y, 96 + 16 / 2 = 104, and the tile object reaches up
    // from it, 96 - 16 / 2 = 88.
    EXPECT_EQ(rectangle.centrePx(), (TiledPoint{80, 104}));
    EXPECT_EQ(tile.centrePx(), (TiledPoint{80, 88}));
}

// name finds the object in the map and also names the test, so it may hold only characters that
// GoogleTest allows in a test name.
struct CentreCase {
    const char* name;
    TiledPoint px;
    engine::Vec2 world;
};

class ObjectCentreTest : public testing::TestWithParam<CentreCase> {};

// objects.tmj has 32-pixel tiles and is 6 tiles high.
TEST_P(ObjectCentreTest, GivesTheCentreInPixelsAndInTheWorld) {
    // Static, so the map is read once per process and the rows share it. It is const, so no row
    // can change it for the next.
    static const TiledMap map = loadTiledMap(mapsDir() / "objects.tmj");
    const CentreCase& c = GetParam();
    const TiledObject& object = objectNamed(map, c.name);
    TiledPoint px = object.centrePx();
    EXPECT_NEAR(px.x, c.px.x, 1e-9);
    EXPECT_NEAR(px.y, c.px.y, 1e-9);
    // The layer is passed along because its offset is part of an object's place in the world,
    // while centrePx knows only the object.
    engine::Vec2 world = map.objectCentreWorld(*map.findLayer("Objects"), object);
    EXPECT_FLOAT_EQ(world.x, c.world.x);
    EXPECT_FLOAT_EQ(world.y, c.world.y);
}

// World values are pixels divided by 32, with y measured up from the bottom of the 6-tile map. For
// stone that is 80 / 32 = 2.5 and 6 - 64 / 32 = 4. For path it is 132 / 32 = 4.125 and 6 - 116 /
// 32 = 2.375. A point's centre is its own position.
INSTANTIATE_TEST_SUITE_P(
    Objects, ObjectCentreTest,
    testing::Values(CentreCase{"stone", {80, 64}, {2.5f, 4.0f}},
                    CentreCase{"candy", {112, 144}, {3.5f, 1.5f}},
                    CentreCase{"spawn", {40, 100}, {1.25f, 2.875f}},
                    CentreCase{"zone", {32, 16}, {1.0f, 5.5f}},
                    CentreCase{"path", {132, 116}, {4.125f, 2.375f}},
                    CentreCase{"sign", {50, 20}, {1.5625f, 5.375f}},
                    // Turned 90 degrees clockwise about the top-left corner ...
                    CentreCase{"finish", {256, 80}, {8.0f, 3.5f}},
                    // ... and about the bottom-left corner for a tile.
                    CentreCase{"turned", {176, 112}, {5.5f, 2.5f}}),
    [](const testing::TestParamInfo<CentreCase>& info) { return std::string(info.param.name); });

TEST(TiledMapTest, ConvertsPixelsToWorldUnitsWithYUp) {
    TiledMap map = loadTiledMap(mapsDir() / "objects.tmj");
    // The top-left pixel lands at y = 6, the map's height in tiles, and the bottom-right pixel
    // (320, 192) at y = 0.
    EXPECT_EQ(map.toWorld({0, 0}), (engine::Vec2{0.0f, 6.0f}));
    EXPECT_EQ(map.toWorld({320, 192}), (engine::Vec2{10.0f, 0.0f}));
    // A size is divided by the tile size but not flipped. Passing a size through toWorld would
    // subtract its height from the map's.
    EXPECT_EQ(map.sizeToWorld(64, 32), (engine::Vec2{2.0f, 1.0f}));
    // Row 5 is the bottom row of six, so its centre is at 6 - 5 - 0.5 = 0.5, while row 0 gives
    // 5.5.
    EXPECT_EQ(map.tileCentreWorld(0, 5), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(map.tileCentreWorld(9, 0), (engine::Vec2{9.5f, 5.5f}));
    EXPECT_EQ(map.findLayer("Ground")->gidAt(8, 5), 2u);
    EXPECT_EQ(map.findLayer("Nowhere"), nullptr);
}

// ---- layers

TEST(TiledMapLoaderTest, FlattensGroupsFoldingInTheirOffsetsVisibilityOpacityAndParallax) {
    TiledMap map = loadTiledMap(mapsDir() / "objects.tmj");
    std::vector<std::string> names;
    for (const TiledLayer& layer : map.layers) {
        names.push_back(layer.name);
    }
    // The groups themselves do not appear. Their layers stand in the list in file order, at the
    // place where the group was.
    EXPECT_EQ(names, (std::vector<std::string>{"Objects", "Clouds", "Markers", "Ground"}));

    // A flattened layer has no parent left to ask, so what it inherits must already be folded in
    // here. Adding a group's offset or opacity again later would count it twice.
    const TiledLayer& clouds = *map.findLayer("Clouds");
    EXPECT_EQ(clouds.kind, TiledLayerKind::Image);
    EXPECT_EQ(clouds.group, "Decor/Far");
    EXPECT_DOUBLE_EQ(clouds.offsetX, 11.0);
    EXPECT_DOUBLE_EQ(clouds.offsetY, -4.0);
    EXPECT_FALSE(clouds.visible);  // its group "Far" is hidden
    EXPECT_DOUBLE_EQ(clouds.opacity, 0.25);
    EXPECT_DOUBLE_EQ(clouds.parallaxX, 0.25);
    EXPECT_DOUBLE_EQ(clouds.parallaxY, 1.0);
    EXPECT_EQ(clouds.image, "sky/clouds.png");
    EXPECT_EQ(clouds.imagePath, std::filesystem::path("sky/clouds.png"));
    EXPECT_TRUE(clouds.repeatX);
    EXPECT_FALSE(clouds.repeatY);

    const TiledLayer& markers = *map.findLayer("Markers");
    EXPECT_EQ(markers.group, "Decor");
    EXPECT_EQ(markers.describe(), "layer 6 \"Markers\"");
    // Markers sits in "Decor" but not in the hidden "Far", so hiding one group does not touch the
    // layers beside it.
    EXPECT_TRUE(markers.visible);
    EXPECT_DOUBLE_EQ(markers.offsetX, 8.0);
    EXPECT_DOUBLE_EQ(markers.offsetY, 0.0);
    EXPECT_DOUBLE_EQ(markers.opacity, 0.5);
    EXPECT_EQ(*findTiledProperty(markers.properties, "solid")->get<bool>(), true);
    // The layer's offset moves its objects.
    EXPECT_EQ(map.objectCentreWorld(markers, markers.objects[0]), (engine::Vec2{0.75f, 5.5f}));

    EXPECT_EQ(map.findLayer("Ground")->group, "");
}

}  // namespace
