// Paths from a map file are followed only while they stay in the map's folder.
#include "platform/tiled/map_relative_path.hpp"

#include <gtest/gtest.h>

namespace {

using engine::MapRelativePath;
using engine::resolveMapRelativePath;
using Problem = MapRelativePath::Problem;

// A table of paths run through resolveMapRelativePath, which joins a path to the folder of the
// file naming it and either returns the simplified result or says what is wrong. Both folders and
// results are relative to the map's folder. No file is created, so the cases are decided from the
// text of the paths.
struct PathCase {
    const char* fromDir;
    const char* written;
    Problem problem;
    const char* path;
};

class MapRelativePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(MapRelativePathTest, ResolvesInsideTheMapFolderOnly) {
    const PathCase& c = GetParam();
    MapRelativePath resolved = resolveMapRelativePath(c.fromDir, c.written);
    EXPECT_EQ(resolved.problem, c.problem) << c.fromDir << " + " << c.written;
    // The path is compared in the failing cases too, so a refused path must not come back
    // alongside its problem.
    EXPECT_EQ(resolved.path, std::filesystem::path(c.path)) << c.fromDir << " + " << c.written;
}

// What counts is where the path leads, not whether it contains "..": from "tilesets",
// "../art/props.png" climbs one level and stays inside, while "../../props.png" climbs two and
// escapes. Drive letters and double backslashes are refused on every platform.
INSTANTIATE_TEST_SUITE_P(
    Paths, MapRelativePathTest,
    testing::Values(PathCase{"", "ground.tsj", Problem::None, "ground.tsj"},
                    PathCase{"", "./tilesets/./props.tsj", Problem::None, "tilesets/props.tsj"},
                    PathCase{"", "tilesets/../ground.tsj", Problem::None, "ground.tsj"},
                    // An image named by a tileset in a subfolder starts from that subfolder.
                    PathCase{"tilesets", "props.png", Problem::None, "tilesets/props.png"},
                    PathCase{"tilesets", "../art/props.png", Problem::None, "art/props.png"},
                    PathCase{"tilesets", "../../props.png", Problem::Escapes, ""},
                    PathCase{"", "../ground.tsj", Problem::Escapes, ""},
                    PathCase{"", "tilesets/../../ground.tsj", Problem::Escapes, ""},
                    PathCase{"", "/etc/ground.tsj", Problem::Absolute, ""},
                    PathCase{"", "C:/levels/ground.tsj", Problem::Absolute, ""},
                    PathCase{"", "\\\\server\\ground.tsj", Problem::Absolute, ""},
                    PathCase{"", "", Problem::Empty, ""}));

}  // namespace
