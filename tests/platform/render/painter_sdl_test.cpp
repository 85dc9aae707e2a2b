// The SDL backend of the painter, through the offscreen software renderer
// (it draws into memory, so it needs no display and no video driver).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/render/box_blur.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/canvas_viewport.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/scene_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace engine {
namespace {

constexpr float kEps = 1e-3f;

// Fills the alpha byte, so a plain 0xRRGGBB literal can be compared with a whole opaque pixel.
std::uint32_t argb(std::uint32_t rgb) {
    return 0xFF000000u | rgb;
}

// The shift picks the byte of an ARGB pixel: 24 alpha, 16 red, 8 green, 0 blue. For 0xFF336699 a
// shift of 16 gives 0x33, which is 51. The result is a signed int, which suits comparisons with a
// tolerance.
int channelOf(std::uint32_t px, int shift) {
    return static_cast<int>((px >> shift) & 0xFFu);
}

// --- where the canvas lies in the output ---

struct FitCase {
    float width;
    float height;
    // Output pixels per canvas pixel, the same on both axes, so the picture is not stretched.
    float scale;
    // Width of the left bar in output pixels; offsetY is the height of the top bar.
    float offsetX;
    float offsetY;
};

class CanvasViewportFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasViewportFit, ScalesToFitWithBarsOnTheLongSides) {
    const FitCase& c = GetParam();
    CanvasViewport v = CanvasViewport::fit(c.width, c.height);
    EXPECT_NEAR(v.scale, c.scale, kEps);
    EXPECT_NEAR(v.offsetX, c.offsetX, kEps);
    EXPECT_NEAR(v.offsetY, c.offsetY, kEps);
    // The way back must undo the way out, bars included; otherwise a pointer position would land
    // beside what is drawn there.
    Vec2 back = v.toCanvas(v.toOutput({100, 700}));
    EXPECT_NEAR(back.x, 100, kEps);
    EXPECT_NEAR(back.y, 700, kEps);
}

// The smaller of width/1280 and height/720 wins, and the rest is split into two equal bars.
// 2560x720 gives min(2, 1) = 1 and (2560 - 1280) / 2 = 640 on the left; 640x720 gives 0.5 and (720
// - 360) / 2 = 180 on top. An output of no size has to fall back to scale 1, since a scale of 0
// could not be inverted.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CanvasViewportFit,
    ::testing::Values(FitCase{1280, 720, 1, 0, 0}, FitCase{1920, 1080, 1.5f, 0, 0},
                      FitCase{1280, 1024, 1, 0, 152}, FitCase{2560, 720, 1, 640, 0},
                      FitCase{640, 720, 0.5f, 0, 180}, FitCase{0, 0, 1, 0, 0}));

// --- the blur ---

TEST(BoxBlur, SpreadsAPointAndKeepsFlatAreasFlat) {
    PixelImage img{9, 9, std::vector<std::uint32_t>(81, argb(0x000000))};
    // Row 4 times the width 9 plus column 4 is index 40, the exact middle, so the spread has room
    // on all sides.
    img.pixels[4 * 9 + 4] = argb(0xffffff);
    boxBlur(img, 1, 3);
    EXPECT_GT(channelOf(img.at(4, 4), 16), 0);
    EXPECT_LT(channelOf(img.at(4, 4), 16), 255);
    EXPECT_GT(channelOf(img.at(6, 4), 16), 0);  // spread two pixels away
    EXPECT_GE(channelOf(img.at(4, 4), 16), channelOf(img.at(5, 4), 16));
    EXPECT_EQ(channelOf(img.at(4, 4), 24), 255);  // alpha stays opaque

    // At three rows high, a blur that mixed in black from beyond the border would darken these
    // pixels. Exact equality also rules out a rounding drift that builds up over repeated
    // averaging.
    PixelImage flat{5, 3, std::vector<std::uint32_t>(15, argb(0x336699))};
    boxBlur(flat, 2, 3);
    for (std::uint32_t px : flat.pixels) {
        EXPECT_EQ(px, argb(0x336699));
    }
}

TEST(BoxBlur, DownsampleAveragesBlocks) {
    PixelImage img{4,
                   2,
                   {argb(0x000000), argb(0xff0000), argb(0x00ff00), argb(0x00ff00),  //
                    argb(0x000000), argb(0xff0000), argb(0x00ff00), argb(0x00ff00)}};
    PixelImage small = downsample(img, 2);
    ASSERT_EQ(small.width, 2);
    ASSERT_EQ(small.height, 1);
    // The left block holds two black and two red pixels: (0 + 255 + 0 + 255) / 4 = 127.5, expected
    // rounded up to 0x80. The right block is one colour and must come out unchanged.
    EXPECT_EQ(small.at(0, 0), argb(0x800000));
    EXPECT_EQ(small.at(1, 0), argb(0x00ff00));
}

// --- the software renderer ---

class OffscreenPainting : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the bodies use the canvas without
    // checking it for null.
    void SetUp() override {
        auto made = OffscreenCanvas::create();
        ASSERT_NE(made.canvas, nullptr) << made.error;
        canvas = std::move(made.canvas);
    }
    // GoogleTest builds a new fixture for each test, so neither pixels nor cached texts carry over
    // from one test to the next.
    std::unique_ptr<OffscreenCanvas> canvas;
};

TEST_F(OffscreenPainting, TrianglesLandAtTheirCanvasPixelsWithBlending) {
    Painter& p = canvas->painter();
    p.clear(Color::hex(0x000000));
    p.fillRect({100, 100, 50, 50}, Color::hex(0xff0000));
    p.fillRect({300, 100, 50, 50}, Color::hex(0xffffff, 0.5f));
    p.fillCircle({600, 400}, 40, Color::hex(0x00ff00));
    PixelImage img = canvas->pixels();
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    EXPECT_EQ(img.at(125, 125) & 0xFFFFFFu, 0xff0000u);
    // The rectangle starts at x = 100, so the column just left of it must still show the cleared
    // black.
    EXPECT_EQ(img.at(99, 125) & 0xFFFFFFu, 0x000000u);
    // Half-transparent white over black is 0.5 * 255 = 127.5; the tolerance of 2 leaves room for
    // the renderer's rounding.
    EXPECT_NEAR(channelOf(img.at(325, 125), 0), 128, 2);
    EXPECT_EQ(img.at(600, 400) & 0xFFFFFFu, 0x00ff00u);
    EXPECT_EQ(img.at(600, 445) & 0xFFFFFFu, 0x000000u);
}

TEST(OffscreenLetterbox, BarsAroundTheCanvasAreBlack) {
    // At 1600x720 the scale stays 1 and the bars are (1600 - 1280) / 2 = 160 wide. Columns 10 and
    // 1590 therefore lie in the bars and 800 in the canvas. Neither the clear colour nor the
    // oversized rectangle may reach the bars.
    auto made = OffscreenCanvas::create(1600, 720);
    ASSERT_NE(made.canvas, nullptr) << made.error;
    Painter& p = made.canvas->painter();
    p.clear(Color::hex(0x2040ff));
    p.fillRect({-500, -500, 3000, 3000}, Color::hex(0xff0000));  // clipped to the canvas
    PixelImage img = made.canvas->pixels();
    EXPECT_EQ(img.at(10, 360) & 0xFFFFFFu, 0x000000u);
    EXPECT_EQ(img.at(1590, 360) & 0xFFFFFFu, 0x000000u);
    EXPECT_EQ(img.at(800, 360) & 0xFFFFFFu, 0xff0000u);
}

TEST_F(OffscreenPainting, TextIsDrawnAndItsPicturesAreCachedWithinBounds) {
    Painter& p = canvas->painter();
    p.clear(Color::black());
    p.text("Velmora", {640, 360}, 48, Color::white(), TextAlign::Center, true);
    PixelImage img = canvas->pixels();
    int lit = 0;
    // Walks one row through the middle of the text and counts bright pixels, which shows that
    // glyphs were drawn without tying the test to their exact shapes.
    for (int x = 500; x < 780; ++x) {
        lit += channelOf(img.at(x, 360), 8) > 128 ? 1 : 0;
    }
    EXPECT_GT(lit, 10);
    Vec2 size = p.measureText("Velmora", 48, true);
    EXPECT_GT(size.x, 100);
    EXPECT_LT(size.x, 300);

    // Taken after measuring, so the comparison below sees just the effect of drawing the same
    // words again in another colour and alignment.
    std::size_t before = canvas->cachedTextCount();
    p.text("Velmora", {640, 100}, 48, Color::hex(0xff0000), TextAlign::Left,
           true);  // colour is a tint
    EXPECT_EQ(canvas->cachedTextCount(), before);
    // These are 700 different strings with no new frame begun in between, so the bound of 512 must
    // hold even within a single frame.
    for (int i = 0; i < 700; ++i) {
        p.text(std::to_string(i), {100, 100}, 12, Color::white());
    }
    EXPECT_LE(canvas->cachedTextCount(), 512u);
}

// A counter's old values go once they have not been drawn for a while; a
// text drawn every frame stays.
TEST_F(OffscreenPainting, TextNotDrawnForAWhileGoes) {
    Painter& p = canvas->painter();
    // One simulated frame: a label that stays the same and a counter whose text may change. The
    // test never waits, so texts have to age by frames and not by the clock.
    auto frame = [&](const std::string& counter) {
        p.beginFrame();
        p.clear(Color::black());
        p.text("Candies", {100, 100}, 24, Color::white());
        p.text(counter, {300, 100}, 24, Color::white());
        canvas->flush();
    };
    for (int i = 0; i < 50; ++i) {
        frame(std::to_string(i));
    }
    // The 50 counter values and the label make 51, so a text must survive at least this short run
    // undrawn.
    EXPECT_GE(canvas->cachedTextCount(), 51u);
    for (int i = 0; i < 700; ++i) {
        frame("50");
    }
    // What remains is the label and "50", the two texts that were drawn in the last 700 frames.
    EXPECT_EQ(canvas->cachedTextCount(), 2u) << "the old values went";
}

TEST_F(OffscreenPainting, BlurredLayerSoftensEdges) {
    Painter& p = canvas->painter();
    // Paints a black and white edge at x = 640 inside a layer. The pixels are read after endLayer,
    // because the strength given there decides how much the layer is blurred.
    auto paint = [&](float strength) {
        p.beginLayer();
        p.clear(Color::black());
        p.fillRect({640, 0, 640, 720}, Color::white());
        p.endLayer(strength);
        return canvas->pixels();
    };
    PixelImage sharp = paint(0.0f);
    EXPECT_EQ(channelOf(sharp.at(630, 360), 8), 0);
    EXPECT_EQ(channelOf(sharp.at(650, 360), 8), 255);
    PixelImage soft = paint(8.0f);
    // Columns 634 and 646 lie six pixels either side of the edge, near enough for the blur to mix
    // both halves. Columns 100 and 1200, checked below, are far enough away to keep their pure
    // colours.
    int left = channelOf(soft.at(634, 360), 8);
    int right = channelOf(soft.at(646, 360), 8);
    EXPECT_GT(left, 10);
    EXPECT_LT(right, 245);
    EXPECT_LT(left, right);
    EXPECT_EQ(channelOf(soft.at(100, 360), 8), 0);
    EXPECT_EQ(channelOf(soft.at(1200, 360), 8), 255);
}

// A small scene through the scene renderer and out as a PNG: a real picture
// of the canvas size.
TEST_F(OffscreenPainting, ScreenshotOfASceneIsARealPicture) {
    // The registry is shared by the whole process, so it is emptied before the test and again at
    // its end.
    ArtRegistry::clear();
    // Art is drawn around the origin in the object's own units, here a disc of radius 1 for a size
    // of 2. Its text size of 0.6 is therefore also in world units, not in pixels.
    ArtRegistry::define("ball", [](Painter& p, const ArtContext& ctx) {
        p.fillCircle({0, 0}, ctx.size.x * 0.5f, ctx.tint);
        p.strokeCircle({0, 0}, ctx.size.x * 0.5f, 0.1f, Color::black());
        p.text("7", {0, 0}, 0.6f, Color::white(), TextAlign::Center, true);
    });
    Engine& e = Engine::reset();
    Scene& scene = e.scenes().openNow("shot", 0, [](Scene& s) {
        s.createObject("Main Camera").addComponent<Camera>();
        for (int i = 0; i < 5; ++i) {
            GameObject& o = s.createObject("ball");
            o.transform().setPosition({-8.0f + 4.0f * static_cast<float>(i), 0});
            o.addComponent<SpriteRenderer>("ball", Vec2{2, 2}, Color::hex(0xff4fa0));
        }
        GameObject& ground = s.createObject("ground");
        ground.transform().setPosition({0, -7});
        // No art is registered under this name, so the pixel check below also proves that such a
        // sprite shows up as a plain area in its tint.
        ground.addComponent<SpriteRenderer>("ground (no art)", Vec2{32, 4}, Color::hex(0x5fbf3f));
    });
    SceneRenderer renderer(canvas->painter());
    renderer.draw(scene);
    EXPECT_EQ(renderer.lastSpriteCount(), 6u);

    PixelImage img = canvas->pixels();
    std::set<std::uint32_t> colours(img.pixels.begin(), img.pixels.end());
    EXPECT_GE(colours.size(), 4u);
    // The view is 18 units high on 720 pixels, so 40 pixels per unit. The ground spans y from -9
    // to -5, which is canvas rows 560 to 720, and row 700 falls inside it.
    EXPECT_EQ(img.at(640, 700) & 0xFFFFFFu, 0x5fbf3fu);

    // The process id keeps test processes running side by side from writing to the same file.
    auto path = std::filesystem::temp_directory_path() /
                ("velmora_shot_" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(canvas->savePng(path.string(), error)) << error;
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // In a PNG, 8 signature bytes, 4 length bytes and the 4 letters IHDR come before the width and
    // height. Both are big-endian: 1280 is stored as 0, 0, 5, 0, and 5 << 8 gives it back.
    in.seekg(16);
    unsigned char ihdr[8] = {};
    in.read(reinterpret_cast<char*>(ihdr), 8);
    EXPECT_EQ((ihdr[0] << 24) | (ihdr[1] << 16) | (ihdr[2] << 8) | ihdr[3], 1280);
    EXPECT_EQ((ihdr[4] << 24) | (ihdr[5] << 16) | (ihdr[6] << 8) | ihdr[7], 720);
    in.close();
    std::filesystem::remove(path);
    ArtRegistry::clear();
}

}  // namespace
}  // namespace engine
