// A map the game cannot use is refused with one line that names the file,
// the layer, tileset or object and the field, and nothing a file holds makes
// the loader crash or throw anything else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tiled/tiled_map_loader.hpp"
#include "support/platform/scratch_folder.hpp"
#include "tiled_test_maps.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;
using tiled_test::mapsDir;
using tiled_test::refusal;

// A small map that loads; each refusal below breaks one thing in it.
constexpr const char* kBaseMap = R"({"type":"map","orientation":"orthogonal","infinite":false,
"width":4,"height":2,"tilewidth":16,"tileheight":16,"backgroundcolor":"#102030",
"properties":[{"name":"speed","type":"float","value":7.5}],
"tilesets":[{"firstgid":1,"name":"ground","tilewidth":16,"tileheight":16,"tilecount":8,
 "columns":4,"image":"ground.png","imagewidth":64,"imageheight":32,
 "tiles":[{"id":1,"type":"Grass","properties":[{"name":"solid","type":"bool","value":true}]}]}],
"layers":[
 {"id":1,"name":"Ground","type":"tilelayer","width":4,"height":2,"opacity":1,
  "data":[1,2,3,4,0,0,0,0]},
 {"id":2,"name":"Things","type":"objectgroup","objects":[
  {"id":17,"name":"stone","type":"Stone","x":16,"y":8,"width":16,"height":16,
   "properties":[{"name":"distance","type":"int","value":5}]},
  {"id":18,"name":"candy","gid":2,"x":0,"y":32,"width":16,"height":16}]}]})";

// Swaps the one occurrence of `from` for `to` in a copy of the text. The rule that `from` occurs
// exactly once keeps a case tied to the place it means to break: text that has left the base map,
// or that now stands there twice, throws instead of silently testing something else. An empty `to`
// deletes the passage, and passing the whole base map as `from` replaces the whole file.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    std::size_t at = text.find(from);
    // The second search starts one character after the first hit, so an occurrence that overlaps
    // the first would be counted as well.
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
        throw std::logic_error("the base map must hold \"" + std::string(from) + "\" once");
    }
    return text.replace(at, from.size(), to);
}

// Joins `count` copies with commas and puts none at the end, so the result can stand inside
// brackets as it is: "{}" three times gives "{},{},{}". A count of 0 gives an empty string.
std::string repeated(std::string_view entry, std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) {
        // The comma goes before each entry but the first, which leaves no trailing comma for the
        // JSON parser to refuse.
        list += (i > 0 ? "," : "") + std::string(entry);
    }
    return list;
}

// The base map with `count` copies of `entry` in the list whose first entry
// starts with `first`.
std::string withMore(std::string_view first, std::string_view entry, std::size_t count) {
    // The copies go in front of the entry that was first, and `first` is written back after them,
    // so the list ends up with `count` entries more than the base map has: 65535 added to the two
    // objects make 65537. `count` must be at least 1, because the joining comma is added in any
    // case and would otherwise open the list.
    return replaced(kBaseMap, first, repeated(entry, count) + "," + std::string(first));
}

// One list that is a single entry over its limit. The map is a std::string because it is put
// together while the parameter list is built, unlike the literals in Refusal, whose edit waits
// until the test body runs.
struct LongList {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // characters gtest accepts there.
    const char* name;
    std::string map;
    // The complete refusal, compared character by character.
    const char* line;
};

// gtest finds this overload by argument-dependent lookup when it prints a parameter. Writing the
// name alone keeps a map with tens of thousands of entries out of the test output.
void PrintTo(const LongList& c, std::ostream* os) {
    *os << c.name;
}

// Adds nothing to the gtest base; it exists to tie the parameter type to the suite name that
// TEST_P and INSTANTIATE_TEST_SUITE_P share.
class TooLongList : public testing::TestWithParam<LongList> {};

// A list is counted before anything in it is read, so a huge one costs no
// more than its text.
TEST_P(TooLongList, IsRefusedBeforeItIsRead) {
    // The lambda does the parsing and refusal() hands back the text of the line, so the outcome
    // can be compared as a plain string.
    const std::string line =
        refusal([&] { parseTiledMap(GetParam().map, mapsDir(), "level03.tmj"); });
    EXPECT_EQ(line, GetParam().line);
}

// Each case passes its limit by the smallest step: 65535 + 2 objects, 4097 points, 1024 + 1
// properties, 256 + 1 tilesets, 1023 + 2 layers. The "{}" fillers lack the fields that an object,
// property or tileset needs, so a loader that read entries before counting them would complain
// about a missing field and the expected line would not match. The layer fillers are complete
// layers, and their message gives the limit without a total.
INSTANTIATE_TEST_SUITE_P(
    Lists, TooLongList,
    testing::Values(
        LongList{
            "Objects", withMore(R"({"id":17,)", "{}", 65535),
            R"(level03.tmj: layer 2 "Things": field "objects" holds 65537 entries, at most 65536 are supported)"},
        LongList{
            "PointsInAPath",
            replaced(kBaseMap, R"("type":"Stone")",
                     R"("type":"Stone","polyline":[)" + repeated(R"({"x":0,"y":0})", 4097) + "]"),
            R"(level03.tmj: object 17 "stone": field "polyline" holds 4097 entries, at most 4096 are supported)"},
        LongList{
            "Properties", withMore(R"({"name":"speed")", "{}", 1024),
            R"(level03.tmj: map: field "properties" holds 1025 entries, at most 1024 are supported)"},
        LongList{
            "Tilesets", withMore(R"({"firstgid":1)", "{}", 256),
            R"(level03.tmj: map: field "tilesets" holds 257 entries, at most 256 are supported)"},
        LongList{"Layers",
                 withMore(R"({"id":1,"name":"Ground")",
                          R"({"name":"a","type":"objectgroup","objects":[]})", 1023),
                 "level03.tmj: map: the map has more than 1024 layers, at most that many are "
                 "supported"}),
    [](const testing::TestParamInfo<LongList>& info) { return info.param.name; });

// The ground the refusal cases stand on: they prove something about their one edit only as long as
// the unedited map loads. If this test fails, look at it before any of the others.
TEST(TiledMapRefusalTest, TheBaseMapLoads) {
    TiledMap map = parseTiledMap(kBaseMap, mapsDir(), "level03.tmj");
    EXPECT_EQ(map.layers.size(), 2u);
    // Index 1 is the "Things" layer, second in the file, with the stone and the candy in it.
    EXPECT_EQ(map.layers[1].objects.size(), 2u);
}

// One edit to the base map and the line it must lead to. All members point at string literals, so
// the table owns nothing and builds no maps; the edit is made in the test body, where a `from`
// that no longer fits fails that case alone.
struct Refusal {
    const char* name;
    // Must occur exactly once in the base map, which is why many entries carry more context than
    // they change. "width":4,"height":2 stands in both the map and the tile layer, for example,
    // and only the "tilewidth" after it picks out the map's own.
    const char* from;
    // What takes the place of `from`; empty where the case is about a field that is absent.
    const char* to;
    // The whole line; "{dir}" stands for the fixture folder, and a final "*"
    // for any rest (for text that comes from the JSON library).
    const char* line;
};

// Carries the Refusal parameter and no state, so the cases do not depend on each other or on their
// order.
class RefusedMapTest : public testing::TestWithParam<Refusal> {};

// Makes the edit, collects the refusal and compares it with the expected line, in full or, where
// that line ends in "*", by its beginning. A new case needs only an entry in the table below.
TEST_P(RefusedMapTest, RefusesWithOneLineNamingFileOwnerAndField) {
    const Refusal& c = GetParam();
    std::string text = replaced(kBaseMap, c.from, c.to);
    std::string line = refusal([&] { parseTiledMap(text, mapsDir(), "level03.tmj"); });
    // A copy, because the placeholder and the star are worked out in place and the parameter is
    // const.
    std::string expected = c.line;
    // Only the first placeholder is filled in; the 5 below is the length of "{dir}".
    if (std::size_t at = expected.find("{dir}"); at != std::string::npos) {
        expected.replace(at, 5, mapsDir().string());
    }
    // The check for an empty string comes first because back() may not be called on one.
    if (!expected.empty() && expected.back() == '*') {
        expected.pop_back();
        // substr() cuts to what is there when the line is shorter than the expected beginning, so
        // a short line shows up as a mismatch and not as an exception.
        EXPECT_EQ(line.substr(0, expected.size()), expected);
    } else {
        EXPECT_EQ(line, expected);
    }
    // This matters most for the starred cases, where the comparison above says nothing about the
    // rest of the line.
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

// The base map's only tileset entry, repeated character for character with its line breaks and
// leading spaces, since replaced() searches for it as plain text. Whoever changes the tileset in
// kBaseMap must change it here too, or each case that swaps the tileset throws std::logic_error.
const char* const kGroundTileset =
    R"({"firstgid":1,"name":"ground","tilewidth":16,"tileheight":16,"tilecount":8,
 "columns":4,"image":"ground.png","imagewidth":64,"imageheight":32,
 "tiles":[{"id":1,"type":"Grass","properties":[{"name":"solid","type":"bool","value":true}]}]})";

// The ground tileset starts at gid 1 and has 8 tiles, so gid 9 is the first that belongs to none.
// Tile 5 of a layer 4 wide is column 1, row 1, both counted from 0. The flipped case stores
// 2147483657, which is 2147483648 + 9: the top bit is a flip flag, and the message must show the
// gid without it. With 2147483648 alone nothing is left but the flag, so the gid names no tile.
// 4096 x 2048 gives the 8388608 tiles of the size case.
INSTANTIATE_TEST_SUITE_P(
    Maps, RefusedMapTest,
    testing::Values(
        // -- the file and the map
        Refusal{"NotJson", kBaseMap, R"({"type":"map",)",
                "level03.tmj: not valid JSON: parse error at line 1, column 15*"},
        Refusal{"NotAnObject", kBaseMap, "[1, 2]",
                "level03.tmj: map: the file must be a JSON object, got array"},
        Refusal{"NotAMap", R"("type":"map")", R"("type":"tileset")",
                R"(level03.tmj: map: field "type" is "tileset", expected "map")"},
        Refusal{"MissingWidth", R"("infinite":false,
"width":4,)",
                R"("infinite":false,)", R"(level03.tmj: map: field "width" is missing)"},
        Refusal{"WidthOfWrongType", R"("tilewidth":16,"tileheight":16,"backgroundcolor")",
                R"("tilewidth":"16","tileheight":16,"backgroundcolor")",
                R"(level03.tmj: map: field "tilewidth" must be int, got string)"},
        Refusal{"WidthNotWhole", R"("tilewidth":16,"tileheight":16,"backgroundcolor")",
                R"("tilewidth":16.5,"tileheight":16,"backgroundcolor")",
                R"(level03.tmj: map: field "tilewidth" must be int, got 16.5)"},
        Refusal{"ZeroHeight", R"("width":4,"height":2,"tilewidth")",
                R"("width":4,"height":0,"tilewidth")",
                R"(level03.tmj: map: field "height" must be at least 1, got 0)"},
        Refusal{"TooManyTiles", R"("width":4,"height":2,"tilewidth")",
                R"("width":4096,"height":2048,"tilewidth")",
                "level03.tmj: map: the map has 8388608 tiles, at most 4194304 are supported"},
        Refusal{
            "Isometric", R"("orthogonal")", R"("isometric")",
            R"(level03.tmj: map: field "orientation" is "isometric"; only orthogonal maps are supported)"},
        Refusal{"MissingOrientation", R"("orientation":"orthogonal",)", "",
                R"(level03.tmj: map: field "orientation" is missing)"},
        Refusal{
            "Infinite", R"("infinite":false)", R"("infinite":true)",
            R"(level03.tmj: map: the map is infinite; only fixed-size maps are supported (untick "Infinite" in the map's properties))"},
        Refusal{
            "BadBackgroundColor", R"("#102030")", R"("blue")",
            R"(level03.tmj: map: field "backgroundcolor" must be a color "#RRGGBB" or "#AARRGGBB", got "blue")"},
        Refusal{"MissingLayers", R"("layers":[)", R"("levels":[)",
                R"(level03.tmj: map: field "layers" is missing)"},

        // -- properties
        Refusal{"IntPropertyAsString", R"("value":5})", R"("value":"5"})",
                R"(level03.tmj: object 17 "stone": property "distance" must be int, got string)"},
        Refusal{"IntPropertyNotWhole", R"("value":5})", R"("value":5.5})",
                R"(level03.tmj: object 17 "stone": property "distance" must be int, got 5.5)"},
        Refusal{
            "IntPropertyTooLarge", R"("value":5})", R"("value":3000000000})",
            R"(level03.tmj: object 17 "stone": property "distance" must be at most 2147483647, got 3000000000)"},
        Refusal{"FloatPropertyAsString", R"("value":7.5)", R"("value":"fast")",
                R"(level03.tmj: map: property "speed" must be float, got string)"},
        Refusal{"BoolPropertyAsInt", R"("value":true)", R"("value":1)",
                R"(level03.tmj: tileset "ground" tile 1: property "solid" must be bool, got int)"},
        Refusal{
            "BadColorProperty", R"({"name":"speed","type":"float","value":7.5})",
            R"({"name":"tint","type":"color","value":"red"})",
            R"(level03.tmj: map: property "tint" must be a color "#RRGGBB" or "#AARRGGBB", got "red")"},
        Refusal{"StringPropertyAsInt", R"({"name":"speed","type":"float","value":7.5})",
                R"({"name":"title","type":"string","value":3})",
                R"(level03.tmj: map: property "title" must be string, got int)"},
        Refusal{"ObjectPropertyAsString", R"({"name":"speed","type":"float","value":7.5})",
                R"({"name":"target","type":"object","value":"17"})",
                R"(level03.tmj: map: property "target" must be an object id, got string)"},
        Refusal{
            "ObjectPropertyPointsNowhere", R"({"name":"distance","type":"int","value":5})",
            R"({"name":"target","type":"object","value":99})",
            R"(level03.tmj: object 17 "stone": property "target" points at object 99, which is not in the map)"},
        Refusal{"ClassMemberOfNoType", R"({"name":"speed","type":"float","value":7.5})",
                R"({"name":"cfg","type":"class","value":{"list":[1]}})",
                R"(level03.tmj: map: property "cfg.list" is array, which no property type holds)"},
        Refusal{"ClassPropertyNotAnObject", R"({"name":"speed","type":"float","value":7.5})",
                R"({"name":"cfg","type":"class","value":3})",
                R"(level03.tmj: map: property "cfg" must be an object of members, got int)"},
        Refusal{"UnknownPropertyType", R"("type":"int")", R"("type":"vec2")",
                R"(level03.tmj: object 17 "stone": property "distance" has unknown type "vec2")"},
        Refusal{"PropertyWithoutValue", R"({"name":"distance","type":"int","value":5})",
                R"({"name":"distance","type":"int"})",
                R"(level03.tmj: object 17 "stone": property "distance" has no value)"},
        Refusal{"PropertyWithoutName", R"({"name":"speed",)", R"({)",
                R"(level03.tmj: map: property #1 has no name)"},
        Refusal{"PropertyTwice", R"({"name":"distance","type":"int","value":5})",
                R"({"name":"distance","type":"int","value":5},{"name":"distance","value":"x"})",
                R"(level03.tmj: object 17 "stone": property "distance" appears twice)"},
        Refusal{
            "PropertiesAsObject", R"([{"name":"speed","type":"float","value":7.5}])",
            R"({"speed":"7.5"})",
            R"(level03.tmj: map: field "properties" must be an array (as Tiled 1.2 and later write it), got object)"},

        // -- tile data
        Refusal{"CsvTooShort", "[1,2,3,4,0,0,0,0]", "[1,2,3]",
                R"(level03.tmj: layer 1 "Ground": field "data" holds 3 tiles, expected 8 (4 x 2))"},
        Refusal{
            "CsvTileOfWrongType", "[1,2,3,4,0,0,0,0]", R"([1,"2",3,4,0,0,0,0])",
            R"(level03.tmj: layer 1 "Ground": field "data" at column 1, row 0 must be int, got string)"},
        Refusal{
            "CsvNegativeTile", "[1,2,3,4,0,0,0,0]", "[1,2,3,4,0,0,-1,0]",
            R"(level03.tmj: layer 1 "Ground": field "data" at column 2, row 1 must be at least 0, got -1)"},
        Refusal{
            "CsvTileBeyond32Bits", "[1,2,3,4,0,0,0,0]", "[1,2,3,4,0,0,0,4294967296]",
            R"(level03.tmj: layer 1 "Ground": field "data" at column 3, row 1 must be at most 4294967295, got 4294967296)"},
        Refusal{
            "GidInNoTileset", "[1,2,3,4,0,0,0,0]", "[1,2,3,4,0,9,0,0]",
            R"(level03.tmj: layer 1 "Ground": the tile at column 1, row 1 has gid 9, which is in no tileset)"},
        Refusal{
            "FlippedGidInNoTileset", "[1,2,3,4,0,0,0,0]", "[1,2,3,4,0,2147483657,0,0]",
            R"(level03.tmj: layer 1 "Ground": the tile at column 1, row 1 has gid 9, which is in no tileset)"},
        Refusal{
            "CsvDataAsString", "[1,2,3,4,0,0,0,0]", R"("1,2,3,4,0,0,0,0")",
            R"(level03.tmj: layer 1 "Ground": field "data" must be an array for csv data, got string)"},
        Refusal{"MissingData", R"("data":[1,2,3,4,0,0,0,0])", R"("tiles":[1,2,3,4,0,0,0,0])",
                R"(level03.tmj: layer 1 "Ground": field "data" is missing)"},
        // base64 of the gids 1, 2, 3 only.
        Refusal{"Base64TooShort", R"("data":[1,2,3,4,0,0,0,0])",
                R"("encoding":"base64","data":"AQAAAAIAAAADAAAA")",
                R"(level03.tmj: layer 1 "Ground": field "data" holds 3 tiles, expected 8 (4 x 2))"},
        Refusal{
            "Base64PartTile", R"("data":[1,2,3,4,0,0,0,0])",
            R"("encoding":"base64","data":"AQAAAAI=")",
            R"(level03.tmj: layer 1 "Ground": field "data" holds 5 bytes, which is no whole number of 4-byte tiles)"},
        Refusal{"NotBase64", R"("data":[1,2,3,4,0,0,0,0])",
                R"("encoding":"base64","data":"not base64!")",
                R"(level03.tmj: layer 1 "Ground": field "data" is not valid base64)"},
        Refusal{
            "Base64DataAsArray", R"("data":[1,2,3,4,0,0,0,0])",
            R"("encoding":"base64","data":[1,2,3,4,0,0,0,0])",
            R"(level03.tmj: layer 1 "Ground": field "data" must be a string for base64 data, got array)"},
        Refusal{
            "Zstd", R"("data":[1,2,3,4,0,0,0,0])",
            R"("encoding":"base64","compression":"zstd","data":"KLUv/SAgAQAA")",
            R"(level03.tmj: layer 1 "Ground": field "compression" is "zstd", which the game cannot read; save the map with zlib or gzip compression, or none)"},
        Refusal{
            "UnknownCompression", R"("data":[1,2,3,4,0,0,0,0])",
            R"("encoding":"base64","compression":"lz4","data":"AAAA")",
            R"(level03.tmj: layer 1 "Ground": field "compression" is "lz4", expected zlib, gzip or none)"},
        Refusal{"NotZlib", R"("data":[1,2,3,4,0,0,0,0])",
                R"("encoding":"base64","compression":"zlib","data":"AQAAAAIAAAADAAAA")",
                R"(level03.tmj: layer 1 "Ground": field "data" is not valid zlib data)"},
        // zlib.compress(struct.pack("<9I", *range(9))): one tile too many.
        Refusal{
            "ZlibTooLong", R"("data":[1,2,3,4,0,0,0,0])",
            R"("encoding":"base64","compression":"zlib","data":"eJwNwwESADAEwLAaxv9frLkLQPg5XW5/j9cHAgQAJQ==")",
            R"(level03.tmj: layer 1 "Ground": field "data" holds more than 8 (4 x 2) tiles)"},
        Refusal{
            "UnknownEncoding", R"("data":[1,2,3,4,0,0,0,0])",
            R"("encoding":"xml","data":[1,2,3,4,0,0,0,0])",
            R"(level03.tmj: layer 1 "Ground": field "encoding" is "xml", expected csv or base64)"},
        Refusal{
            "CompressedCsv", R"("data":[1,2,3,4,0,0,0,0])",
            R"("compression":"zlib","data":[1,2,3,4,0,0,0,0])",
            R"(level03.tmj: layer 1 "Ground": field "compression" is "zlib", but csv data is never compressed)"},
        Refusal{
            "LayerWiderThanMap", R"("type":"tilelayer","width":4)",
            R"("type":"tilelayer","width":5)",
            R"(level03.tmj: layer 1 "Ground": field "width" is 5, but the map is 4 tiles wide)"},
        Refusal{
            "Chunks", R"("data":[1,2,3,4,0,0,0,0])", R"("chunks":[])",
            R"(level03.tmj: layer 1 "Ground": field "chunks" belongs to infinite maps, and this map is fixed-size)"},

        // -- layers
        Refusal{
            "UnknownLayerType", R"("type":"tilelayer")", R"("type":"tiles")",
            R"(level03.tmj: layer 1 "Ground": field "type" is "tiles", expected tilelayer, objectgroup, imagelayer or group)"},
        Refusal{"LayerNotAnObject", R"({"id":1,"name":"Ground")", R"(7,{"id":1,"name":"Ground")",
                "level03.tmj: layer #1: the entry must be a JSON object, got int"},
        Refusal{"LayerNameOfWrongType", R"("name":"Ground")", R"("name":["Ground"])",
                R"(level03.tmj: layer #1: field "name" must be string, got array)"},
        Refusal{"OpacityAboveOne", R"("opacity":1,)", R"("opacity":2,)",
                R"(level03.tmj: layer 1 "Ground": field "opacity" must be at most 1, got 2)"},
        Refusal{"VisibleAsString", R"("opacity":1,)", R"("visible":"yes",)",
                R"(level03.tmj: layer 1 "Ground": field "visible" must be bool, got string)"},
        Refusal{"ObjectsNotAnArray", R"("type":"objectgroup","objects")",
                R"("type":"objectgroup","objects":{},"was")",
                R"(level03.tmj: layer 2 "Things": field "objects" must be an array, got object)"},
        Refusal{"GroupWithoutLayers", R"("type":"objectgroup","objects")",
                R"("type":"group","objects")",
                R"(level03.tmj: layer 2 "Things": field "layers" is missing)"},

        // -- objects
        Refusal{
            "ObjectNotAnObject", R"("objects":[
  {"id":17)",
            R"("objects":[5,
  {"id":17)",
            R"(level03.tmj: layer 2 "Things" object #1: the entry must be a JSON object, got int)"},
        Refusal{"ObjectWithoutId", R"({"id":17,)", "{",
                R"(level03.tmj: layer 2 "Things" object #1: field "id" is missing)"},
        Refusal{"ObjectWithoutX", R"("x":16,)", "",
                R"(level03.tmj: object 17 "stone": field "x" is missing)"},
        Refusal{"ObjectXAsString", R"("x":16,)", R"("x":"16",)",
                R"(level03.tmj: object 17 "stone": field "x" must be a number, got string)"},
        Refusal{"NegativeWidth", R"("x":16,"y":8,"width":16)", R"("x":16,"y":8,"width":-16)",
                R"(level03.tmj: object 17 "stone": field "width" must be at least 0, got -16)"},
        Refusal{
            "TypeAndClassDisagree", R"("type":"Stone")", R"("type":"Stone","class":"Rock")",
            R"(level03.tmj: object 17 "stone": fields "type" ("Stone") and "class" ("Rock") disagree)"},
        Refusal{"ClassOfWrongType", R"("type":"Stone")", R"("class":7)",
                R"(level03.tmj: object 17 "stone": field "class" must be string, got int)"},
        Refusal{"DuplicateObjectId", R"({"id":18,)", R"({"id":17,)",
                R"(level03.tmj: object 17 "candy": id 17 is used by another object too)"},
        Refusal{
            "Template", R"("type":"Stone")", R"("template":"stone.tj")",
            R"(level03.tmj: object 17 "stone": field "template" is set, and object templates are not supported; detach the template in Tiled)"},
        Refusal{"TileObjectGidInNoTileset", R"("gid":2,)", R"("gid":20,)",
                R"(level03.tmj: object 18 "candy": field "gid" is 20, which is in no tileset)"},
        Refusal{"TileObjectGidZero", R"("gid":2,)", R"("gid":2147483648,)",
                R"(level03.tmj: object 18 "candy": field "gid" names no tile)"},
        Refusal{
            "TileObjectWithoutSize", R"("x":0,"y":32,"width":16,"height":16)", R"("x":0,"y":32)",
            R"(level03.tmj: object 18 "candy": a tile object needs a width and a height above 0)"},
        Refusal{"TwoShapes", R"("gid":2,)", R"("gid":2,"ellipse":true,)",
                R"(level03.tmj: object 18 "candy": fields "gid" and "ellipse" cannot both be set)"},
        Refusal{"PolygonPointWithoutY", R"("type":"Stone")",
                R"("type":"Stone","polygon":[{"x":0,"y":0},{"x":4}])",
                R"(level03.tmj: object 17 "stone": field "polygon[1].y" is missing)"},
        Refusal{
            "PolygonPointOfWrongType", R"("type":"Stone")",
            R"("type":"Stone","polygon":[{"x":0,"y":0},{"x":4,"y":"1"}])",
            R"(level03.tmj: object 17 "stone": field "polygon[1].y" must be a number, got string)"},
        Refusal{"EmptyPolygon", R"("type":"Stone")", R"("type":"Stone","polyline":[])",
                R"(level03.tmj: object 17 "stone": field "polyline" has no points)"},
        // Numbers end up in floats: beyond a float's range is refused, not made infinite.
        Refusal{
            "ObjectXBeyondAFloat", R"("x":16,)", R"("x":1e308,)",
            R"(level03.tmj: object 17 "stone": field "x" is beyond what a float holds, got 1e+308)"},
        Refusal{
            "NegativeYBeyondAFloat", R"("x":16,"y":8,)", R"("x":16,"y":-3.5e38,)",
            R"(level03.tmj: object 17 "stone": field "y" is beyond what a float holds, got -3.5e+38)"},
        Refusal{
            "PointBeyondAFloat", R"("type":"Stone")",
            R"("type":"Stone","polygon":[{"x":0,"y":0},{"x":4e38,"y":1}])",
            R"(level03.tmj: object 17 "stone": field "polygon[1].x" is beyond what a float holds, got 4e+38)"},
        Refusal{"FloatPropertyBeyondAFloat", R"("value":7.5)", R"("value":1e300)",
                R"(level03.tmj: map: property "speed" is beyond what a float holds, got 1e+300)"},
        Refusal{
            "OffsetBeyondAFloat", R"("opacity":1,)", R"("opacity":1,"offsetx":-1e39,)",
            R"(level03.tmj: layer 1 "Ground": field "offsetx" is beyond what a float holds, got -1e+39)"},

        // -- tilesets
        Refusal{"TilesetWithoutFirstGid", R"({"firstgid":1,"name":"ground")", R"({"name":"ground")",
                R"(level03.tmj: tileset "ground": field "firstgid" is missing)"},
        Refusal{"TileCountAsString", R"("tilecount":8)", R"("tilecount":"8")",
                R"(level03.tmj: tileset "ground": field "tilecount" must be int, got string)"},
        Refusal{
            "TileBeyondTileCount", R"({"id":1,"type":"Grass")", R"({"id":8,"type":"Grass")",
            R"(level03.tmj: tileset "ground" tile 8: field "id" must be below the tileset's tilecount 8)"},
        Refusal{
            "TileTypeAndClassDisagree", R"({"id":1,"type":"Grass")",
            R"({"id":1,"type":"Grass","class":"Rock")",
            R"(level03.tmj: tileset "ground" tile 1: fields "type" ("Grass") and "class" ("Rock") disagree)"},
        Refusal{"TileTwice", R"({"id":1,"type":"Grass")", R"({"id":1},{"id":1,"type":"Grass")",
                R"(level03.tmj: tileset "ground": tile 1 appears twice)"},
        Refusal{"ImageWithoutSize", R"("image":"ground.png","imagewidth":64,)",
                R"("image":"ground.png",)",
                R"(level03.tmj: tileset "ground": field "imagewidth" is missing)"},
        Refusal{
            "OverlappingTilesets", kGroundTileset,
            R"({"firstgid":1,"name":"ground","tilewidth":16,"tileheight":16,"tilecount":8,
                   "columns":4,"image":"ground.png","imagewidth":64,"imageheight":32},
                  {"firstgid":5,"name":"second","tilewidth":16,"tileheight":16,"tilecount":4,
                   "columns":2,"image":"second.png","imagewidth":32,"imageheight":32})",
            R"(level03.tmj: tileset "second": field "firstgid" 5 overlaps tileset "ground", which holds gids 1 to 8)"},
        Refusal{
            "XmlTileset", kGroundTileset, R"({"firstgid":1,"source":"tilesets/ground.tsx"})",
            R"(level03.tmj: tileset "tilesets/ground.tsx": XML tilesets (.tsx) are not supported; export the tileset as JSON (.tsj) in Tiled)"},
        Refusal{
            "TilesetEscapingTheFolder", kGroundTileset,
            R"({"firstgid":1,"source":"tilesets/../../ground.tsj"})",
            R"(level03.tmj: tileset "tilesets/../../ground.tsj": field "source" "tilesets/../../ground.tsj" leads out of the map's folder)"},
        Refusal{
            "TilesetAtAbsolutePath", kGroundTileset, R"({"firstgid":1,"source":"/etc/ground.tsj"})",
            R"(level03.tmj: tileset "/etc/ground.tsj": field "source" "/etc/ground.tsj" is an absolute path; use a path relative to the map)"},
        Refusal{
            "MissingTilesetFile", kGroundTileset,
            R"({"firstgid":1,"source":"tilesets/missing.tsj"})",
            R"(level03.tmj: tileset "tilesets/missing.tsj": cannot read the tileset file "tilesets/missing.tsj" (missing, unreadable or over 64 MiB))"},
        Refusal{"TilesetFileMissingAField", kGroundTileset,
                R"({"firstgid":1,"source":"tilesets/broken.tsj"})",
                R"(level03.tmj: tileset "tilesets/broken.tsj": field "tilecount" is missing)"},
        Refusal{
            "TilesetFileNotJson", kGroundTileset,
            R"({"firstgid":1,"source":"tilesets/not_json.tsj"})",
            R"(level03.tmj: tileset "tilesets/not_json.tsj": not valid JSON: parse error at line 1, column 1*)"},
        Refusal{
            "TilesetImageEscapingTheFolder", kGroundTileset,
            R"({"firstgid":1,"source":"tilesets/escaping_image.tsj"})",
            R"(level03.tmj: tileset "tilesets/escaping_image.tsj": field "image" "../../outside.png" leads out of the map's folder)"},
        Refusal{"MapIsNotATileset", kGroundTileset, R"({"firstgid":1,"source":"csv.tmj"})",
                R"(level03.tmj: tileset "csv.tmj": field "type" is "map", expected "tileset")"},
        Refusal{
            "ImageLayerEscapingTheFolder", R"("type":"objectgroup","objects")",
            R"("type":"imagelayer","image":"../sky.png","objects")",
            R"(level03.tmj: layer 2 "Things": field "image" "../sky.png" leads out of the map's folder)"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A path inside the map's folder on paper may still lead out of it through
// a symbolic link: the paths are compared once every link is followed, and
// nothing of the file outside is read or shown.
TEST(TiledMapRefusalTest, RefusesAPathThatLeadsOutThroughASymbolicLink) {
    // Stands beside the maps folder, not in it, so whatever is reached here has left the map's
    // folder.
    test::ScratchFolder outside{"velmora-outside"};
    // The text holds the word "root" so that the test can tell whether any of it got into the
    // message. The stream is a temporary that closes at the end of the statement, so the file is
    // complete before the loader runs.
    std::ofstream(outside.path() / "secret") << "root:x:0:0:the secret";
    fs::create_directory(outside.path() / "art");
    std::ofstream(outside.path() / "art" / "ground.png") << "picture";
    test::ScratchFolder maps{"velmora-maps"};
    // Here the last part of the path is the link, and its name ends in .tsj like any JSON tileset,
    // so nothing about the name gives the target away.
    fs::create_symlink(outside.path() / "secret", maps.path() / "ground.tsj");
    // Here the link is a folder in the middle of the path: in "art/ground.png" the last part is an
    // ordinary file, and only resolving the whole path shows that it lies elsewhere.
    fs::create_symlink(outside.path() / "art", maps.path() / "art");
    // A link that stays inside is followed as before.
    std::ofstream(maps.path() / "real.tsj")
        << R"({"type":"tileset","name":"ground","tilewidth":16,"tileheight":16,"tilecount":8,
              "columns":4,"image":"ground.png","imagewidth":64,"imageheight":32})";
    // The counterpart to the two links above: both ends lie in the maps folder, so a loader that
    // refused links as such would fail the last check of this test.
    fs::create_symlink(maps.path() / "real.tsj", maps.path() / "inside.tsj");

    // The embedded tileset gives way to a reference to an outside file, which makes the loader
    // follow "ground.tsj".
    const std::string throughLink =
        replaced(kBaseMap, kGroundTileset, R"({"firstgid":1,"source":"ground.tsj"})");
    const std::string line =
        refusal([&] { parseTiledMap(throughLink, maps.path(), "level03.tmj"); });
    // The name appears twice in the line, first as the tileset's label and then as the value of
    // the "source" field.
    EXPECT_EQ(
        line,
        R"(level03.tmj: tileset "ground.tsj": field "source" "ground.tsj" leads out of the map's folder through a symbolic link)");
    // EXPECT_EQ does not end the test, so this still runs when the wording above has changed and
    // then tells a leak of the file's content from a mere change of text.
    EXPECT_EQ(line.find("root"), std::string::npos);
    // The same rule for the "image" field of an embedded tileset, reached through the linked
    // folder. The edit leaves the rest of the tileset alone.
    EXPECT_EQ(
        refusal([&] {
            parseTiledMap(
                replaced(kBaseMap, R"("image":"ground.png")", R"("image":"art/ground.png")"),
                maps.path(), "level03.tmj");
        }),
        R"(level03.tmj: tileset "ground": field "image" "art/ground.png" leads out of the map's folder through a symbolic link)");
    // The link inside the folder must raise no complaint, neither about the path nor about the
    // tileset that is read through it.
    EXPECT_EQ(refusal([&] {
                  parseTiledMap(
                      replaced(kBaseMap, kGroundTileset, R"({"firstgid":1,"source":"inside.tsj"})"),
                      maps.path(), "level03.tmj");
              }),
              "");
}

// The line names the file's whole path, however deep the folder it was looked for in.
TEST(TiledMapRefusalTest, RefusesAFileThatIsNotThere) {
    engine::test::ScratchFolder scratch;
    // Neither folder is created, so the path itself leads nowhere. The 150 characters make it long
    // enough to show if the message cut it short, yet still fit in one file name on common file
    // systems.
    const std::filesystem::path deep = scratch.path() / std::string(150, 'd') / "levels";
    // First a folder that exists but lacks the file, then one that does not exist either; both
    // must give the same wording.
    for (const std::filesystem::path& folder : {mapsDir(), deep}) {
        const std::filesystem::path file = folder / "level99.tmj";
        // The line opens with the bare file name, as all refusals do, and the whole path follows
        // inside the quotes.
        EXPECT_EQ(refusal([&] { loadTiledMap(file); }),
                  "level99.tmj: cannot read the file \"" + file.string() +
                      "\" (missing, unreadable or over 64 MiB)");
    }
}

// Two limits of the map format itself, groups and class values, each 16 deep. Both inputs stay
// well under the 64 levels allowed for the JSON: 17 groups add two brackets each to the map and
// its layer list, 2 + 34 = 36 levels. So it is these rules that answer, not the general one.
TEST(TiledMapRefusalTest, RefusesNestingBeyondItsLimits) {
    // Builds `count` groups, one inside the other, and puts them before the "Ground" layer. The
    // innermost group has an empty layer list.
    auto nestedGroups = [](int count) {
        std::string groups;
        for (int i = 0; i < count; ++i) {
            // Leaves an object and an array open, which the second loop closes in the opposite
            // order with "]}", once for each group.
            groups += R"({"type":"group","name":"g","layers":[)";
        }
        for (int i = 0; i < count; ++i) {
            groups += "]}";
        }
        return replaced(kBaseMap, R"("layers":[)", R"("layers":[)" + groups + ",");
    };
    // The pair pins the limit from both sides: 16 groups are still accepted and the 17th is
    // refused. The groups have no id, so the message names the layer by its name alone.
    EXPECT_EQ(refusal([&] { parseTiledMap(nestedGroups(16), mapsDir(), "deep.tmj"); }), "");
    EXPECT_EQ(refusal([&] { parseTiledMap(nestedGroups(17), mapsDir(), "deep.tmj"); }),
              "deep.tmj: layer \"g\": groups are nested more than 16 deep");

    // Built from the inside out: 1, then {"a":1}, then {"a":{"a":1}}, until 20 objects surround
    // the number.
    std::string value = "1";
    for (int i = 0; i < 20; ++i) {
        value = R"({"a":)" + value + "}";
    }
    std::string text = replaced(kBaseMap, R"({"name":"speed","type":"float","value":7.5})",
                                R"({"name":"cfg","type":"class","value":)" + value + "}");
    // The value of "cfg" is itself the first class, so the path with sixteen ".a" after it is the
    // seventeenth, the first one over the limit. The message stops there although the value goes
    // four... levels deeper, down to 20.
    EXPECT_EQ(refusal([&] { parseTiledMap(text, mapsDir(), "deep.tmj"); }),
              "deep.tmj: map: property \"cfg.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a\" nests classes more "
              "than 16 deep");
}

// JSON nested far deeper than any map: refused, without running out of stack.
// Nesting is bounded before anything is parsed: a file of brackets alone
// costs no more than reading it. Within the bound the map's own rules speak.
TEST(TiledMapRefusalTest, RefusesDeeplyNestedJson) {
    // Opens and closes the same number of arrays, so the text is valid JSON and its depth is the
    // only thing to object to: nested(2) is "[[]]".
    auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    // The property's value sits three levels down: 62 more make 65.
    const std::vector<std::string> tooDeep = {nested(100000), std::string(60 << 20, '['),
                                              replaced(kBaseMap, "7.5", nested(62))};
    test::ScratchFolder folder{"velmora-deep"};
    // The first text is 100000 levels of balanced brackets, the second 60 << 20 = 62914560 opening
    // ones with no closing one, and the third a real map that is one level over. The second is not
    // valid JSON either, and the depth message must still be the one that comes out, because the
    // bound is checked before parsing.
    for (const std::string& text : tooDeep) {
        EXPECT_EQ(refusal([&] { parseTiledMap(text, mapsDir(), "deep.tmj"); }),
                  "deep.tmj: the file is nested deeper than 64 levels");
        // Keeps the 60 MiB text off the disk. The other two are small enough, the first being
        // 200000 characters long.
        if (text.size() < 1'000'000) {
            // Opening the stream empties the file left by the round before, and the temporary
            // closes it before the header is read.
            std::ofstream(folder.path() / "deep.tmj") << text;
            // The header loader is a second way in that starts from a file, and it has to keep the
            // same bound with the same words.
            EXPECT_EQ(refusal([&] { loadTiledMapHeader(folder.path() / "deep.tmj"); }),
                      "deep.tmj: the file is nested deeper than 64 levels");
        }
    }
    // 3 + 61 = 64 levels is exactly the limit, so the text is parsed and the complaint is about
    // the property's type.
    EXPECT_EQ(refusal([&] {
                  parseTiledMap(replaced(kBaseMap, "7.5", nested(61)), mapsDir(), "deep.tmj");
              }),
              R"(deep.tmj: map: property "speed" must be float, got array)");
}

// The parser stops at a NUL byte and would take what came before it for the
// whole file; a map holding one is refused wherever it stands.
TEST(TiledMapRefusalTest, RefusesANulByteAndWhatFollowsIt) {
    // One NUL after a complete map and one inside a string. Both texts are built with explicit
    // lengths, since a plain literal would end at the NUL: std::string(1, '\0') is one character,
    // and the 8 counts the two quotes, the NUL and the five letters of "st" and "one".
    for (const std::string& text :
         {std::string(kBaseMap) + std::string(1, '\0') + "more bytes",
          replaced(kBaseMap, R"("stone")", std::string("\"st\0one\"", 8))}) {
        EXPECT_EQ(refusal([&] { parseTiledMap(text, mapsDir(), "level03.tmj"); }),
                  "level03.tmj: the file holds a NUL byte, which no JSON text holds");
    }
}

// A name taken from the map goes into the message, so a line break in it would split the refusal
// in two. The expected line has a space in its place.
TEST(TiledMapRefusalTest, KeepsNamesFromTheFileOnOneLine) {
    // In a raw string the \n stays a backslash and an n. It is a JSON escape that becomes a real
    // line break only when the map is parsed.
    std::string text = replaced(kBaseMap, R"("name":"stone")", R"("name":"two\nlines")");
    // The name alone is no reason to refuse the map; taking out "x" brings about a message that
    // has to quote it.
    text = replaced(text, R"("x":16,)", "");
    EXPECT_EQ(refusal([&] { parseTiledMap(text, mapsDir(), "level03.tmj"); }),
              R"(level03.tmj: object 17 "two lines": field "x" is missing)");
}

// ---- robustness: whatever the bytes, a refusal or a map, never a crash

// Every JSON value in `text`, as [begin, end) spans, found by a small scanner
// that trusts the text to be valid JSON.
class ValueSpans {
  public:
    // Scans the whole text at once, so the spans are ready when the constructor returns. They are
    // offsets into that very text and fit it only as long as it is not changed.
    explicit ValueSpans(const std::string& text) : text(text) { value(); }
    // In the order in which values end: what is inside a container comes before the container, and
    // the whole document comes last. For [1,2] that is [1,2), [3,4) and [0,5). Object keys are not
    // listed, since they are not values.
    std::vector<std::pair<std::size_t, std::size_t>> spans;

  private:
    void skipSpace() {
        // The cast is needed because std::isspace is undefined for a negative char, which a byte
        // above 127 can be.
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
    }
    // Must be called with the cursor on the opening quote and leaves it just past the closing one.
    // It serves both keys and string values.
    void string() {
        ++at;
        while (text[at] != '"') {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string and an escaped backslash does not hide the quote after it.
            at += text[at] == '\\' ? 2 : 1;
        }
        ++at;
    }
    // Reads one value from the cursor, calls itself for what a container holds, and leaves the
    // cursor just past the value. The callers rely on that to find the comma or bracket that comes
    // next.
    void value() {
        skipSpace();
        // Taken after the spaces are skipped, so a span starts at the value's own first character.
        std::size_t begin = at;
        char c = text[at];
        if (c == '{' || c == '[') {
            char close = c == '{' ? '}' : ']';
            ++at;
            // Without this an empty container with a space in it, such as "{ }", would enter the
            // loop and look for an entry.
            skipSpace();
            while (text[at] != close) {
                // Only objects have keys. The key is stepped over and not recorded, so the tests
                // below swap values and leave the field names alone.
                if (c == '{') {
                    string();
                    skipSpace();
                    ++at;  // ':'
                }
                value();
                skipSpace();
                // After a comma the cursor has to reach the next entry itself, because string()
                // expects to stand on a quote. After the last entry there is no comma, and the
                // loop condition sees the closing bracket.
                if (text[at] == ',') {
                    ++at;
                    skipSpace();
                }
            }
            ++at;
        } else if (c == '"') {
            string();
        } else {
            // Numbers, true, false and null have no end mark of their own and run up to the next
            // delimiter. The size check covers a text that is nothing but such a value.
            while (at < text.size() &&
                   std::string_view(",]} \n").find(text[at]) == std::string_view::npos) {
                ++at;
            }
        }
        // Recorded last, when the end is known, which is why inner values come before the one that
        // holds them.
        spans.emplace_back(begin, at);
    }

    const std::string& text;
    // The one cursor shared by all the methods; it only moves forward.
    std::size_t at = 0;
};

// Accepts two outcomes: the map loads, or a TiledError comes with a single line that begins with
// the file name. Any other standard exception fails the check, and `what` tells which change to
// the input caused it. Failures do not stop the calling loop, so one run shows all the inputs that
// go wrong.
void expectRefusalOrMap(const std::string& text, const std::string& what) {
    try {
        parseTiledMap(text, mapsDir(), "fuzz.tmj");
    } catch (const TiledError& e) {
        std::string line = e.what();
        // rfind with position 0 can match only at the very start, so this asks whether the line
        // begins with the prefix without searching the rest.
        EXPECT_EQ(line.rfind("fuzz.tmj: ", 0), 0u) << what << ": " << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << what;
    } catch (const std::exception& e) {
        // This handler comes after the one for TiledError, so a proper refusal is not counted as a
        // failure here.
        ADD_FAILURE() << what << ": threw " << e.what();
    }
}

TEST(TiledMapRobustnessTest, AnyValueOfAnyTypeGivesAMapOrARefusal) {
    const std::string base = kBaseMap;
    ValueSpans values(base);
    // Guards against a loop that passes because it has nothing to do: if the scanner stopped
    // early, few spans would be left and the test would otherwise look fine.
    ASSERT_GT(values.spans.size(), 60u);
    // Covers each JSON type and the edges of the number types: 1e300 fits a double but not a
    // float, 1e999 fits neither, 4294967295 is the largest unsigned 32-bit number, and
    // 18446744073709551616 is 2 to the 64th, one more than an unsigned 64-bit number holds.
    const char* replacements[] = {"null",   "true",       "0",
                                  "-1",     "2.5",        "1e300",
                                  "1e999",  "4294967295", "18446744073709551616",
                                  R"("x")", R"("")",      "[]",
                                  "{}",     "[[{}]]",     R"({"a":[1,"b"]})"};
    for (auto [begin, end] : values.spans) {
        for (const char* replacement : replacements) {
            // Each text starts again from the unchanged base, so the offsets stay right and just
            // one value differs at a time. The last span is the whole document, so the map is also
            // replaced altogether.
            std::string text = base.substr(0, begin) + replacement + base.substr(end);
            // The label shows at most 40 characters of the old value, since the outer containers
            // would otherwise put most of the map into it.
            expectRefusalOrMap(text, base.substr(begin, std::min<std::size_t>(end - begin, 40)) +
                                         " -> " + replacement);
        }
    }
}

// Cuts the base map at each length from 0 to one short of its full size. Its last character is the
// brace that closes the document, so no cut leaves complete JSON, and the refusal must be the one
// about invalid JSON and not about a field.
TEST(TiledMapRobustnessTest, EveryTruncationIsRefused) {
    const std::string base = kBaseMap;
    for (std::size_t size = 0; size < base.size(); ++size) {
        std::string line =
            refusal([&] { parseTiledMap(base.substr(0, size), mapsDir(), "cut.tmj"); });
        EXPECT_EQ(line.rfind("cut.tmj: not valid JSON: ", 0), 0u) << size << ": " << line;
    }
}

// Overwrites one byte at a time, which reaches what replacing whole values cannot: keys, quotes,
// brackets and the commas between them. Some changes still leave a usable map, for instance a
// digit turned into 0, so loading is accepted as well.
TEST(TiledMapRobustnessTest, AnyChangedCharacterGivesAMapOrARefusal) {
    const std::string base = kBaseMap;
    for (std::size_t i = 0; i < base.size(); ++i) {
        // Mostly characters with a meaning in JSON, which shift where strings, lists and objects
        // end, and a NUL, which the loader refuses by a rule of its own.
        for (char c : {'0', '-', '"', '}', ']', ',', '\\', '\0'}) {
            std::string text = base;
            text[i] = c;
            // std::string(1, c) keeps the NUL as a character of the label; as a C string it would
            // simply be empty.
            expectRefusalOrMap(text, "byte " + std::to_string(i) + " -> " + std::string(1, c));
        }
    }
}

// The same for the fixture maps, each of whose base64, flips and tilesets
// take other paths through the loader.
TEST(TiledMapRobustnessTest, FixtureMapsWithAnyValueReplacedGiveAMapOrARefusal) {
    for (const char* file :
         {"base64_zlib.tmj", "base64_gzip.tmj", "two_tilesets.tmj", "objects.tmj"}) {
        // istreambuf_iterator copies the characters as they are, white space included, so the
        // offsets found below fit the text that is edited. The extra parentheses around the first
        // argument keep the line from being read as a function declaration.
        std::ifstream in(mapsDir() / file);
        std::string base((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened reads as an empty string. Stopping here keeps the
        // scanner from running on no text, which it is not written for.
        ASSERT_FALSE(base.empty()) << file;
        ValueSpans values(base);
        for (auto [begin, end] : values.spans) {
            // A shorter list than for the base map: a null, a negative number, a string and an
            // object. The string is also well-formed base64, so in place of tile data it is not
            // turned away for its characters.
            for (const char* replacement : {"null", "-1", R"("AAAA")", "{}"}) {
                std::string text = base.substr(0, begin) + replacement + base.substr(end);
                expectRefusalOrMap(
                    text, std::string(file) + ": " +
                              base.substr(begin, std::min<std::size_t>(end - begin, 40)) + " -> " +
                              replacement);
            }
        }
    }
}

}  // namespace
