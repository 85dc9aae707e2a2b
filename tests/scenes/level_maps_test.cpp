// Each level's map is read once a process: the build list reads the names
// from the headers, a level is kept once built, and a map rewritten on disk
// is read again.
#include "scenes/level_maps.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tiled/tiled_error.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

fs::path fixtureMap() {
    return fs::path(VELMORA_SOURCE_DIR) / "tests/scenes/tiled_level_maps/fixture.tmj";
}

class LevelMapsTest : public testing::Test {
  protected:
    void SetUp() override {
        LevelMaps::forget();
        fs::create_directories(dir_);
        fs::copy_file(fixtureMap(), file_, fs::copy_options::overwrite_existing);
        fs::copy_file(fixtureMap().parent_path() / "ground.tsj", dir_ / "ground.tsj",
                      fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        LevelMaps::forget();
        fs::remove_all(dir_);
    }
    // The fixture with its name changed (and so its size).
    void rename(const std::string& name) {
        std::ifstream in(fixtureMap());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::string from = "\"Fixture Fields\"";
        text.replace(text.find(from), from.size(), "\"" + name + "\"");
        std::ofstream(file_, std::ios::trunc) << text;
    }

    fs::path dir_ =
        fs::temp_directory_path() / ("velmora-level-maps-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path file_ = dir_ / "level01.tmj";
};

TEST_F(LevelMapsTest, NamesComeFromTheHeaderAndALevelIsKeptOnceBuilt) {
    EXPECT_EQ(LevelMaps::nameIn(file_), "Fixture Fields");
    const TiledLevel& first = LevelMaps::level(file_);
    EXPECT_EQ(first.name, "Fixture Fields");
    // The same level, not a second read.
    EXPECT_EQ(&LevelMaps::level(file_), &first);
    EXPECT_EQ(LevelMaps::nameIn(file_), "Fixture Fields");
}

TEST_F(LevelMapsTest, AMapRewrittenOnDiskIsReadAgain) {
    EXPECT_EQ(LevelMaps::level(file_).name, "Fixture Fields");
    rename("Toffee Trail, once more");
    EXPECT_EQ(LevelMaps::nameIn(file_), "Toffee Trail, once more");
    EXPECT_EQ(LevelMaps::level(file_).name, "Toffee Trail, once more");
}

TEST_F(LevelMapsTest, ARefusedMapIsRefusedEveryTimeAndHasNoName) {
    std::ofstream(file_, std::ios::trunc) << R"({"orientation":"isometric"})";
    EXPECT_EQ(LevelMaps::nameIn(file_), std::nullopt);
    EXPECT_THROW(LevelMaps::level(file_), engine::TiledError);
    EXPECT_THROW(LevelMaps::level(file_), engine::TiledError);
    EXPECT_EQ(LevelMaps::nameIn(fs::path(dir_ / "missing.tmj")), std::nullopt);
}

}  // namespace
}  // namespace velmora
