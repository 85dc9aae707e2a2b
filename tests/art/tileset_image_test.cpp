// The picture of the levels' tileset, assets/levels/ground.png, is the game's
// own ground art: one row per world, in the order of sceneryWorlds(), holding
// a cell of the world's "ground" and one of its "groundTop" ("ground.shore",
// "groundTop.shore", ...), each 32 x 32 pixels, drawn by the painters on the
// software renderer. Tiled needs the picture to keep a tileset's tiles
// (without it a round trip quietly drops them); the game itself draws the
// ground with the painters.
//
// VELMORA_WRITE_TILESET=1 draws the picture anew and writes it over the
// committed one (after the ground art changes); otherwise the tests check the
// committed picture is a PNG of the size the tileset file gives.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "art/game_art.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "support/platform/png_file.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr int kTile = 32;
constexpr int kColumns = 2;  // a world's plain ground, then its top edge
const int kRows = static_cast<int>(sceneryWorlds().size());
constexpr int kImageWidth = kTile * kColumns;
const int kImageHeight = kTile * kRows;

// In the order of their tile ids: row by row, left to right.
std::vector<std::string> tileArt() {
    std::vector<std::string> names;
    for (std::string_view world : sceneryWorlds()) {
        names.push_back(worldArtName("ground", world));
        names.push_back(worldArtName("groundTop", world));
    }
    return names;
}

fs::path tilesetImage() {
    return fs::path(VELMORA_SOURCE_DIR) / "assets" / "levels" / "ground.png";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

using engine::testing::encodePng;

class TilesetImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine& e = engine::Engine::instance();
        scene = &e.scenes().openNow("Tileset", 1, [](engine::Scene&) {});
        registerGameArt();
    }

    // The tiles side by side, cut from a reference-size canvas (which the
    // painters draw at one canvas pixel per output pixel) on a clear background.
    engine::PixelImage drawTiles() {
        auto created = engine::OffscreenCanvas::create(1280, 720);
        EXPECT_TRUE(created.canvas) << created.error;
        if (!created.canvas) {
            return {};
        }
        engine::OffscreenCanvas& canvas = *created.canvas;
        engine::GameObject& cell = scene->createObject("Tile");
        const std::vector<std::string> art = tileArt();
        for (std::size_t i = 0; i < art.size(); ++i) {
            const int column = static_cast<int>(i) % kColumns;
            const int row = static_cast<int>(i) / kColumns;
            const engine::Rect rect{static_cast<float>(kTile * column),
                                    static_cast<float>(kTile * row), static_cast<float>(kTile),
                                    static_cast<float>(kTile)};
            paintArtInRect(canvas.painter(), art[i], rect, {1.0f, 1.0f}, cell, 0.0, 0.0);
        }
        const engine::PixelImage whole = canvas.pixels();
        engine::PixelImage tiles{kImageWidth, kImageHeight, {}};
        for (int y = 0; y < kImageHeight; ++y) {
            for (int x = 0; x < kImageWidth; ++x) {
                tiles.pixels.push_back(whole.at(x, y));
            }
        }
        return tiles;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(TilesetImageTest, EachTileIsAFullCellOfItsArt) {
    const engine::PixelImage tiles = drawTiles();
    ASSERT_EQ(tiles.pixels.size(), static_cast<std::size_t>(kImageWidth * kImageHeight));
    const std::vector<std::string> art = tileArt();
    std::vector<std::set<std::uint32_t>> colours(art.size());
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            const std::uint32_t argb = tiles.at(x, y);
            // Ground is solid: no pixel of a tile is left see-through.
            EXPECT_EQ(argb >> 24, 0xFFu) << "pixel " << x << ", " << y;
            colours[static_cast<std::size_t>((y / kTile) * kColumns + x / kTile)].insert(argb);
        }
    }
    for (std::size_t i = 0; i < art.size(); ++i) {
        EXPECT_GT(colours[i].size(), 1u) << art[i] << " looks like a flat square";
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(colours[i], colours[j]) << art[i] << " looks like " << art[j];
        }
    }
}

TEST_F(TilesetImageTest, TheCommittedPictureHasTheTilesetsSize) {
    if (const char* write = std::getenv("VELMORA_WRITE_TILESET");
        write && std::string(write) == "1") {
        const std::string png = encodePng(drawTiles());
        std::ofstream(tilesetImage(), std::ios::binary) << png;
    }
    const std::string png = readFile(tilesetImage());
    ASSERT_GE(png.size(), 33u) << tilesetImage() << " is missing or cut short";
    EXPECT_EQ(std::string_view(png).substr(0, 8), kPngSignature);
    EXPECT_EQ(std::string_view(png).substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndian(png, 16), static_cast<std::uint32_t>(kImageWidth));
    EXPECT_EQ(bigEndian(png, 20), static_cast<std::uint32_t>(kImageHeight));
}

TEST_F(TilesetImageTest, TheSamePictureMakesTheSameFile) {
    // So regenerating the picture without a change to the art changes no byte.
    EXPECT_EQ(encodePng(drawTiles()), encodePng(drawTiles()));
}

}  // namespace
}  // namespace velmora
