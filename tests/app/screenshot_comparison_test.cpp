// Pictures unchanged: frames of the first screen, the menu and several
// levels, drawn as `velmora --screenshot` draws them, match the pictures
// beside this test (tests/app/screenshots, listed in cases.txt there). They
// were drawn by the game before its static art was kept in textures; when
// the looks change on purpose, scripts/update-screenshots draws them again.
//
// Kept pictures lie on whole pixels, so an edge may sit half a pixel off, and
// blended colours may differ by a level or two: a pixel matches when one of
// its neighbours in the other picture is close to it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "platform/render/png_file.hpp"
#include "support/game/core_fixture.hpp"
#include "support/platform/pixel_gap.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A channel this close counts as the same colour.
constexpr int kCloseEnough = 32;
// At most this share of pixels may find no close pixel near them.
constexpr double kMostUnmatched = 0.0005;
// The mean difference of all channels, in levels of 255.
constexpr double kMostMeanDifference = 0.75;

fs::path screenshotsDir() {
    return fs::path(VELMORA_SOURCE_DIR) / "tests/app/screenshots";
}

struct ShotCase {
    std::string name;
    int frames = 1;
    std::string level;   // "-": the game's first screen
    std::string replay;  // from the source tree's root; "-": none
};

std::vector<ShotCase> cases() {
    std::vector<ShotCase> out;
    std::ifstream in(screenshotsDir() / "cases.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        ShotCase c;
        fields >> c.name >> c.frames >> c.level >> c.replay;
        out.push_back(c);
    }
    return out;
}

using engine::testing::channelGap;

// The share of pixels of `a` that have no close pixel at or next to their
// place in `b`.
double unmatchedShare(const engine::PixelImage& a, const engine::PixelImage& b) {
    std::size_t unmatched = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const int nx = std::clamp(x + dx, 0, b.width - 1);
                    const int ny = std::clamp(y + dy, 0, b.height - 1);
                    matched = channelGap(a.at(x, y), b.at(nx, ny)) <= kCloseEnough;
                }
            }
            unmatched += matched ? 0 : 1;
        }
    }
    return static_cast<double>(unmatched) / static_cast<double>(a.pixels.size());
}

double meanDifference(const engine::PixelImage& a, const engine::PixelImage& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            sum += std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFFu) -
                            static_cast<int>((b.pixels[i] >> shift) & 0xFFu));
        }
    }
    return sum / (3.0 * static_cast<double>(a.pixels.size()));
}

class PicturesUnchanged : public test::CoreFixtureWith<::testing::TestWithParam<ShotCase>> {};

TEST_P(PicturesUnchanged, TheFrameMatchesThePictureDrawnBefore) {
    const ShotCase& c = GetParam();
    const char* keep = std::getenv("VELMORA_SCREENSHOT_DIR");
    const fs::path drawn = (keep != nullptr ? fs::path(keep) : sandbox->dataDir()) /
                           (c.name + "-" + std::to_string(::getpid()) + ".png");
    AppOptions options;
    options.screenshot = drawn.string();
    options.frames = c.frames;
    options.dataDir = sandbox->dataDir().string();
    if (c.level != "-") {
        options.level = std::stoi(c.level);
    }
    if (c.replay != "-") {
        options.replay = (fs::path(VELMORA_SOURCE_DIR) / c.replay).string();
    }
    ASSERT_EQ(GameApp(options).run(), 0) << c.name;

    engine::PixelImage now;
    engine::PixelImage before;
    std::string error;
    ASSERT_TRUE(engine::PngFile::read(drawn.string(), now, error)) << error;
    ASSERT_TRUE(
        engine::PngFile::read((screenshotsDir() / (c.name + ".png")).string(), before, error))
        << error;
    ASSERT_EQ(now.width, before.width);
    ASSERT_EQ(now.height, before.height);
    const double added = unmatchedShare(now, before);
    const double lost = unmatchedShare(before, now);
    const double mean = meanDifference(now, before);
    const std::string where = keep != nullptr ? " (the frame is in " + drawn.string() + ")"
                                              : " (set VELMORA_SCREENSHOT_DIR to keep the frame)";
    EXPECT_LE(added, kMostUnmatched)
        << c.name << ": pixels the old picture has nothing like" << where;
    EXPECT_LE(lost, kMostUnmatched) << c.name << ": pixels the new picture has lost" << where;
    EXPECT_LE(mean, kMostMeanDifference) << c.name << where;
    RecordProperty("unmatched_per_mille", static_cast<int>(1000.0 * std::max(added, lost)));
}

INSTANTIATE_TEST_SUITE_P(Frames, PicturesUnchanged, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora
