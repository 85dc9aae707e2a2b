// Ground tiles that meet without seams, and background layers that repeat:
// the far one scrolled by its renderer's texture offset. The picture tests
// draw through the offscreen software renderer, whose pixels are the same on
// every machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "art_fixture.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace velmora::art_test {
namespace {

using engine::PixelImage;
using engine::Rect;
using engine::Vec2;

// Draws ground and background art and checks that it tiles, repeats and scrolls as the level
// needs. Some tests record the painter's calls and compare vertices, triangle counts or
// signatures; others render to an offscreen canvas and compare single pixel columns. Ground must
// match exactly, while the backgrounds may differ in a small share of rows. The fixtures for the
// far and near backgrounds build on this one and share its canvas and column comparison.
class SceneryArt : public ArtTest {
  protected:
    void SetUp() override {
        ArtTest::SetUp();
        auto made = engine::OffscreenCanvas::create();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test draws on a
        // null canvas.
        ASSERT_NE(made.canvas, nullptr) << made.error;
        canvas_ = std::move(made.canvas);
    }
    PixelImage picture(std::string_view art, Rect rect, Vec2 size, const engine::GameObject& o) {
        // The canvas is reused within a test, so each picture starts from the same flat colour;
        // otherwise remains of the previous one would count as differences.
        canvas_->painter().clear(engine::Color::hex(0x202020));
        paintArtInRect(canvas_->painter(), art, rect, size, o, 0.0, 0.0);
        return canvas_->pixels();
    }
    // Share of the pixels in rows [y0, y1) where column xa and column xb differ.
    static double columnMismatch(const PixelImage& a, int xa, const PixelImage& b, int xb, int y0,
                                 int y1) {
        int differ = 0;
        for (int y = y0; y < y1; ++y) {
            differ += a.at(xa, y) != b.at(xb, y) ? 1 : 0;
        }
        // The cast avoids integer division, which would round any partial mismatch down to 0. With
        // 9 differing rows out of 360 the result is 0.025. The range must not be empty, as its
        // length is the divisor.
        return static_cast<double>(differ) / (y1 - y0);
    }
    std::unique_ptr<engine::OffscreenCanvas> canvas_;
};

TEST_F(SceneryArt, GroundStaysInsideItsCells) {
    for (const char* art : {"ground", "groundTop"}) {
        for (Vec2 size : {Vec2{1, 1}, Vec2{3, 2}}) {
            RecordingPainter painter;
            paint(painter, art, make(art), size);
            // Without this, art that draws nothing would pass, since the loop below would have no
            // vertex to check.
            ASSERT_FALSE(painter.vertices.empty());
            for (const auto& v : painter.vertices) {
                // The picture is centred on (640, 360) at 40 pixels a unit, so half a cell is 20
                // pixels. A tile 3 wide may reach from 580 to 700, with a little slack for float
                // rounding.
                EXPECT_LE(std::fabs(v.position.x - 640.0f), size.x * 20.0f + 1e-3f) << art;
                EXPECT_LE(std::fabs(v.position.y - 360.0f), size.y * 20.0f + 1e-3f) << art;
            }
        }
    }
}

TEST_F(SceneryArt, GroundLooksTheSameAtAnyTimeAndPlace) {
    // So that a tileset image drawn from it matches the level.
    RecordingPainter first;
    paint(first, "groundTop", make("Here"), {1, 1}, 0.0, 0.0);
    engine::GameObject& there = make("There");
    there.transform().setPosition({123.0f, -7.0f, 0.0f});
    RecordingPainter second;
    // Another name, position and pair of time values: art that drew on one of these for its look
    // would change the signature.
    paint(second, "groundTop", there, {1, 1}, 55.5, 31.0);
    EXPECT_EQ(first.signature(), second.signature());
}

TEST_F(SceneryArt, GroundTilesMeetWithoutSeams) {
    for (const char* art : {"ground", "groundTop"}) {
        // The tile covers columns and rows 100 to 163, so 163 is its last column and 164 the
        // excluded end of the rows.
        PixelImage tile = picture(art, {100, 100, 64, 64}, {1, 1}, make(art));
        // What touches the left edge is what touches the right edge.
        EXPECT_EQ(columnMismatch(tile, 100, tile, 163, 100, 164), 0.0) << art;
    }
    // Plain cake also stacks: its top row is its bottom row.
    PixelImage cake = picture("ground", {100, 100, 64, 64}, {1, 1}, make("ground"));
    for (int x = 100; x < 164; ++x) {
        EXPECT_EQ(cake.at(x, 100), cake.at(x, 163)) << x;
    }
}

TEST_F(SceneryArt, AGroundStripLooksLikeTilesSideBySide) {
    engine::GameObject& ground = make("Ground");
    // Strip and tile are drawn from the same object and the same left edge, so only the width
    // differs. Column 5 of cell 2 is pixel 300 + 128 + 5 = 433 in the strip and 305 in the tile.
    PixelImage strip = picture("groundTop", {300, 100, 192, 64}, {3, 1}, ground);
    PixelImage tile = picture("groundTop", {300, 100, 64, 64}, {1, 1}, ground);
    for (int cell = 0; cell < 3; ++cell) {
        for (int x = 0; x < 64; ++x) {
            EXPECT_EQ(columnMismatch(strip, 300 + 64 * cell + x, tile, 300 + x, 100, 164), 0.0)
                << "cell " << cell << " column " << x;
        }
    }
}

TEST_F(SceneryArt, GroundDrawsOnlyWhatTheViewShows) {
    engine::NullPainter one;
    paint(one, "groundTop", make("One"), {1, 1});
    engine::NullPainter long_;
    paint(long_, "groundTop", make("Long"), {5000, 1});
    // Drawing all 5000 cells would need far more than 60 tiles' worth of triangles. At 40 pixels a
    // unit, a width of 1280 pixels spans 32 cells, which leaves some margin.
    EXPECT_LT(long_.triangleCount, 60 * one.triangleCount);
}

class FarBackground : public SceneryArt {
  protected:
    // Makes a new object on each call. The offset is counted in texture widths and reaches the art
    // through the object's SpriteRenderer.
    engine::GameObject& sky(float offset) {
        engine::GameObject& o = make("Background0");
        o.addComponent<engine::SpriteRenderer>("background0", Vec2{32, 18})
            .setMainTextureOffset({offset, 0.0f});
        return o;
    }
    std::size_t drawnAt(float offset) {
        RecordingPainter painter;
        paint(painter, "background0", sky(offset), {32, 18});
        return painter.signature();
    }
};

TEST_F(FarBackground, AWholeTextureWidthOfOffsetLooksTheSame) {
    EXPECT_EQ(drawnAt(0.0f), drawnAt(1.0f));
    // 0.25 and 3.25 are both exact in a float, so the wrapped offsets are identical and the
    // signatures can be compared for equality.
    EXPECT_EQ(drawnAt(0.25f), drawnAt(3.25f));
    // Guards the two checks above, which art that ignored the offset would also pass.
    EXPECT_NE(drawnAt(0.0f), drawnAt(0.25f));
}

TEST_F(FarBackground, TheOffsetSlidesThePictureLeftAndWrapsIt) {
    const Rect area{0, 0, 640, 360};
    PixelImage still = picture("background0", area, {32, 18}, sky(0.0f));
    PixelImage moved = picture("background0", area, {32, 18}, sky(0.5f));
    double worst = 0.0;
    for (int x = 0; x < 640; ++x) {
        // Half a texture width is 320 of the 640 pixels, so column x of the moved picture shows
        // what column x + 320 showed before. Past the right edge it wraps: column 400 matches
        // column 80.
        worst = std::max(worst, columnMismatch(moved, x, still, (x + 320) % 640, 0, 360));
    }
    // Of 360 rows, at most 10 may differ in the worst column.
    EXPECT_LT(worst, 0.03);
    // The same comparison without the shift. If the picture looked alike all along its width, the
    // match above would prove nothing.
    double unmoved = 0.0;
    for (int x = 0; x < 640; ++x) {
        unmoved += columnMismatch(moved, x, still, x, 0, 360);
    }
    EXPECT_GT(unmoved / 640.0, 0.05) << "half a texture width shows a different picture";
}

TEST_F(FarBackground, WithoutARendererItDrawsAtOffsetZero) {
    RecordingPainter bare;
    paint(bare, "background0", make("Bare"), {32, 18});
    EXPECT_EQ(bare.signature(), drawnAt(0.0f));
}

struct LayerCase {
    const char* art;
    float periodPerHeight;  // the layer's rhythm: one period is this many heights long
};

// Adds the parameter through WithParamInterface because SceneryArt is already a test fixture;
// TestWithParam would bring in a second Test base.
class NearBackground : public SceneryArt, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(NearBackground, RepeatsAcrossItsWidth) {
    const LayerCase& c = GetParam();
    constexpr float kHeight = 4.0f;
    constexpr int kPeriods = 4;
    // Four periods wide: for background1 that is 4 * 1.8 * 4 = 28.8 units, drawn about 178 pixels
    // high across 1280 pixels.
    float width = kHeight * c.periodPerHeight * kPeriods;
    // Scaled so the layer fills the canvas width.
    Rect area{0, 200, 1280, 1280 / width * kHeight};
    PixelImage layer = picture(c.art, area, {width, kHeight}, make(c.art));
    int period = 1280 / kPeriods;
    double worst = 0.0;
    // Compares the second period, columns 320 to 639, with the third, 640 to 959. The outer two,
    // which touch the layer's ends, are left out.
    for (int x = period; x < 2 * period; ++x) {
        worst = std::max(worst, columnMismatch(layer, x, layer, x + period, 200,
                                               200 + static_cast<int>(area.h)));
    }
    EXPECT_LT(worst, 0.03) << c.art;
}

INSTANTIATE_TEST_SUITE_P(Layers, NearBackground,
                         ::testing::Values(LayerCase{"background1", 1.8f},
                                           LayerCase{"background2", 2.2f},
                                           LayerCase{"background3", 2.4f}),
                         [](const ::testing::TestParamInfo<LayerCase>& info) {
                             return std::string(info.param.art);
                         });

}  // namespace
}  // namespace velmora::art_test
