// The real game handed what a careless or hostile file system holds: a named
// pipe where its log goes, a device as a replay, a map that is nothing but
// brackets or a list of millions of values. Each run ends on its own within
// moments, says what is wrong in a line, and holds no more memory than a
// small multiple of the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game_process.hpp"
#include "support/platform/scratch_folder.hpp"

namespace velmora::kill {
namespace {

namespace fs = std::filesystem;
using engine::test::contentOf;
using engine::test::ScratchFolder;
using namespace std::chrono_literals;

constexpr auto kMoments = 120s;

struct Ended {
    bool inTime = false;
    std::optional<int> code;
    std::string output;
    long peakKib = 0;
};

Ended run(const std::vector<std::string>& args, const fs::path& dir,
          std::vector<std::pair<std::string, std::string>> environment = {}) {
    environment.emplace_back("SDL_AUDIODRIVER", "dummy");
    const fs::path output = dir / "output.txt";
    GameProcess game(VELMORA_BINARY, args, environment, output.string());
    Ended ended;
    ended.inTime = game.waitForEnd(kMoments);
    if (!ended.inTime) {
        game.killNow();
    }
    ended.code = game.exitCode();
    ended.output = contentOf(output);
    ended.peakKib = game.peakKib();
    return ended;
}

// Before the mend the game blocked in open() before it printed anything,
// deaf to SIGTERM.
TEST(HostileFilesTest, ANamedPipeWhereTheLogGoesNeitherStallsTheGameNorSilencesIt) {
    ScratchFolder folder{"velmora-hostile"};
    const fs::path saves = folder.path() / "saves";
    fs::create_directory(saves);
    ASSERT_EQ(::mkfifo((saves / "velmora.log").c_str(), 0644), 0);

    const Ended ended =
        run({"--headless", "--level", "1", "--frames", "30", "--data-dir", saves.string()},
            folder.path());

    ASSERT_TRUE(ended.inTime) << "the game stalled";
    EXPECT_EQ(ended.code, 0) << ended.output;
    EXPECT_NE(ended.output.find("velmora.log: a named pipe, not a regular file"), std::string::npos)
        << ended.output;
    EXPECT_TRUE(fs::exists(saves / "levels.jv"));
}

// Before the mend the size of /dev/zero (0) passed the replay's limit and it
// was read until memory ran out.
TEST(HostileFilesTest, AReplayThatNeverEndsIsRefusedAtOnce) {
    ScratchFolder folder{"velmora-hostile"};
    const Ended ended = run({"--headless", "--replay", "/dev/zero"}, folder.path());
    ASSERT_TRUE(ended.inTime);
    EXPECT_EQ(ended.code, 2);
    EXPECT_EQ(ended.output, "velmora: cannot read /dev/zero: a device, not a file or a pipe\n");
}

// A map the loader refuses costs about what reading it costs: nesting and
// the number of values are measured before anything is parsed. Before the
// mend 60 MB of "[" peaked at 4.7 GB.
TEST(HostileFilesTest, ARefusedMapOfAnyShapeHoldsLittleMoreThanItsSize) {
    constexpr std::size_t kSize = 24u << 20;
    struct Shape {
        const char* name;
        std::string text;
    };
    std::string values = "{\"layers\":[";
    while (values.size() < kSize) {
        values += "0,";
    }
    values += "0]}";
    const std::vector<Shape> shapes = {
        {"brackets", std::string(kSize, '[')},
        {"values", values},
    };
    ScratchFolder folder{"velmora-hostile"};
    auto runOn = [&](const std::string& map) {
        const fs::path assets = folder.path() / "assets";
        fs::create_directories(assets / "levels");
        std::ofstream(assets / "levels" / "level01.tmj", std::ios::binary) << map;
        fs::create_directories(folder.path() / "saves");
        return run({"--headless", "--level", "1", "--frames", "2", "--data-dir",
                    (folder.path() / "saves").string()},
                   folder.path(), {{"VELMORA_ASSETS_DIR", assets.string()}});
    };
    const Ended small = runOn("{}");
    ASSERT_TRUE(small.inTime);
    for (const Shape& shape : shapes) {
        const Ended ended = runOn(shape.text);
        ASSERT_TRUE(ended.inTime) << shape.name;
        EXPECT_EQ(ended.code, 0) << shape.name << ": " << ended.output;
        EXPECT_NE(ended.output.find("level01.tmj"), std::string::npos) << ended.output;
        const long grew = ended.peakKib - small.peakKib;
        EXPECT_LE(grew, static_cast<long>(4 * kSize / 1024))
            << shape.name << ": " << grew / 1024 << " MiB more for a " << (kSize >> 20)
            << " MiB file";
    }
}

}  // namespace
}  // namespace velmora::kill
