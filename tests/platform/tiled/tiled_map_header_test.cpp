// The header read (what a list of levels needs) gives what the full load
// gives of a map's size and properties, whatever its layers hold, and refuses
// a broken file with the same kind of line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tiled/tiled_map_loader.hpp"
#include "tiled_test_maps.hpp"

namespace {

using namespace engine;
using tiled_test::mapsDir;
using tiled_test::refusal;

// Names, types and shown values, which is what the readers of properties compare.
std::string describe(const std::vector<TiledProperty>& properties) {
    // Class values recurse, so a whole tree becomes one line of text. List order is kept, which
    // makes two lists with the same entries in another order compare as different.
    std::string out;
    for (const TiledProperty& p : properties) {
        out += p.name + ":" + std::string(tiledPropertyTypeName(p.type)) + ":" + p.propertyType;
        // get gives a null pointer when the value holds another type, so at most one branch adds
        // text. A value of a type not tried here, such as a bool or a color, adds its name and
        // type only.
        if (const auto* s = p.get<std::string>()) {
            out += "=" + *s;
        } else if (const auto* i = p.get<int>()) {
            out += "=" + std::to_string(*i);
        } else if (const auto* d = p.get<double>()) {
            // std::to_string writes six decimals, so 7.5 becomes 7.500000.
            out += "=" + std::to_string(*d);
        } else if (const auto* c = p.get<TiledClassValue>()) {
            out += "{" + describe(c->members) + "}";
        }
        out += ";";
    }
    return out;
}

class TiledMapHeaderTest : public testing::TestWithParam<const char*> {};

TEST_P(TiledMapHeaderTest, GivesTheFullLoadsSizeAndProperties) {
    const std::filesystem::path file = mapsDir() / GetParam();
    const TiledMap full = loadTiledMap(file);
    const TiledMap header = loadTiledMapHeader(file);
    EXPECT_EQ(header.fileName, full.fileName);
    EXPECT_EQ(header.width, full.width);
    EXPECT_EQ(header.height, full.height);
    EXPECT_EQ(header.tileWidth, full.tileWidth);
    EXPECT_EQ(header.className, full.className);
    EXPECT_EQ(header.backgroundColor, full.backgroundColor);
    // Compared as text, so a mismatch prints both lists in readable form.
    EXPECT_EQ(describe(header.properties), describe(full.properties));
    // The header read leaves these lists empty even for fixtures that have layers and tilesets, so
    // its result cannot stand in for a full load.
    EXPECT_TRUE(header.layers.empty());
    EXPECT_TRUE(header.tilesets.empty());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TiledMapHeaderTest,
                         testing::Values("objects.tmj", "csv.tmj", "two_tilesets.tmj",
                                         "style_1_9.tmj", "style_1_10.tmj"));

// A test gets one path, named after the process and the test, so a second write replaces the first
// file.
class TiledMapHeaderFileTest : public testing::Test {
  protected:
    std::filesystem::path write(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // file before a loader opens it.
        std::ofstream(path_) << text;
        return path_;
    }
    // A test that wrote nothing is fine here, as remove only returns false for a missing file.
    void TearDown() override { std::filesystem::remove(path_); }

  private:
    // Tests run side by side in processes of their own.
    std::filesystem::path path_ =
        std::filesystem::temp_directory_path() /
        ("velmora-header-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".tmj");
};

TEST_F(TiledMapHeaderFileTest, StepsOverLayersWhoseTextLooksLikeTheEndOfTheMap) {
    // The layers come first, so the size can be read only if they are stepped over correctly.
    // Their strings hold an escaped quote, brackets with no partner and an escaped backslash right
    // before the closing quote. Counting brackets without following strings and escapes would end
    // the list in the wrong place.
    const auto file = write(R"({"layers":[{"type":"objectgroup","objects":[
        {"text":{"text":"a \"}\" and a ] \\"}},{"name":"{["}]}],
        "orientation":"orthogonal","width":3,"height":2,"tilewidth":8,"tileheight":8,
        "properties":[{"name":"name","type":"string","value":"Fudge \"Falls\""}],
        "tilesets":[]})");
    const TiledMap header = loadTiledMapHeader(file);
    EXPECT_EQ(header.width, 3);
    ASSERT_EQ(header.properties.size(), 1u);
    EXPECT_EQ(*header.properties[0].get<std::string>(), "Fudge \"Falls\"");
}

TEST_F(TiledMapHeaderFileTest, RefusesWhatTheFullLoadRefuses) {
    // The text breaks off inside the layers, so stepping over them must still notice that they
    // never close.
    const auto broken = write(R"({"orientation":"orthogonal","width":3,"layers":[{"data":[1,2)");
    EXPECT_NE(refusal([&] { loadTiledMapHeader(broken); }).find("not valid JSON"),
              std::string::npos);
    // This overwrites the file that broken names too, so the check above has to run before it.
    const auto isometric = write(R"({"orientation":"isometric","width":3,"height":2,
        "tilewidth":8,"tileheight":8,"layers":[]})");
    EXPECT_NE(refusal([&] { loadTiledMapHeader(isometric); }).find("only orthogonal"),
              std::string::npos);
}

}  // namespace
