// The picture of the levels' tileset, assets/levels/ground.png, is the game's
// own ground art: tile 0 is a cell of "ground", tile 1 a cell of "groundTop",
// each 32 x 32 pixels, drawn by the painters on the software renderer. Tiled
// needs the picture to keep a tileset's tiles (without it a round trip
// quietly drops them); the game itself draws the ground with the painters.
//
// VELMORA_WRITE_TILESET=1 draws the picture anew and writes it over the
// committed one (after the ground art changes); otherwise the tests check the
// committed picture is a PNG of the size the tileset file gives.
#include <gtest/gtest.h>
#include <zlib.h>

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

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr int kTile = 32;
// In the order of their tile ids.
constexpr std::array<std::string_view, 2> kTileArt = {"ground", "groundTop"};
constexpr int kImageWidth = kTile * static_cast<int>(kTileArt.size());
constexpr int kImageHeight = kTile;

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

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void putChunk(std::string& out, std::string_view type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type) + data;
    out += body;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// 8-bit RGBA, no filtering; the same picture gives the same file.
std::string encodePng(const engine::PixelImage& image) {
    std::string raw;
    for (int y = 0; y < image.height; ++y) {
        raw.push_back('\0');
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t argb = image.at(x, y);
            for (int shift : {16, 8, 0, 24}) {
                raw.push_back(static_cast<char>((argb >> shift) & 0xFF));
            }
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    const int status =
        compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
    EXPECT_EQ(status, Z_OK);
    packed.resize(packedSize);

    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(image.width));
    putBigEndian(header, static_cast<std::uint32_t>(image.height));
    header +=
        std::string("\x08\x06\x00\x00\x00", 5);  // depth 8, RGBA, deflate, no filter, no interlace
    std::string png(kPngSignature);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    return png;
}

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
        for (std::size_t i = 0; i < kTileArt.size(); ++i) {
            const engine::Rect rect{static_cast<float>(kTile * static_cast<int>(i)), 0.0f,
                                    static_cast<float>(kTile), static_cast<float>(kTile)};
            paintArtInRect(canvas.painter(), kTileArt[i], rect, {1.0f, 1.0f}, cell, 0.0, 0.0);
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
    std::vector<std::set<std::uint32_t>> colours(kTileArt.size());
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            const std::uint32_t argb = tiles.at(x, y);
            // Ground is solid: no pixel of a tile is left see-through.
            EXPECT_EQ(argb >> 24, 0xFFu) << "pixel " << x << ", " << y;
            colours[static_cast<std::size_t>(x / kTile)].insert(argb);
        }
    }
    for (std::size_t i = 0; i < kTileArt.size(); ++i) {
        EXPECT_GT(colours[i].size(), 1u) << kTileArt[i] << " looks like a flat square";
    }
    EXPECT_NE(colours[0], colours[1]) << "the frosted top looks like plain ground";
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
