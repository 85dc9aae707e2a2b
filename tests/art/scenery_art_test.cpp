// Ground tiles that meet without seams, and background layers that repeat:
// the far one scrolled by its renderer's texture offset. The picture tests
// draw through the offscreen software renderer, whose pixels are the same on
// every machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art_fixture.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace velmora::art_test {
namespace {

using engine::PixelImage;
using engine::Rect;
using engine::Vec2;

class SceneryArt : public ArtTest {
  protected:
    void SetUp() override {
        ArtTest::SetUp();
        auto made = engine::OffscreenCanvas::create();
        ASSERT_NE(made.canvas, nullptr) << made.error;
        canvas_ = std::move(made.canvas);
    }
    PixelImage picture(std::string_view art, Rect rect, Vec2 size, const engine::GameObject& o) {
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
        return static_cast<double>(differ) / (y1 - y0);
    }
    std::unique_ptr<engine::OffscreenCanvas> canvas_;
};

TEST_F(SceneryArt, GroundStaysInsideItsCells) {
    for (const char* art : {"ground", "groundTop"}) {
        for (Vec2 size : {Vec2{1, 1}, Vec2{3, 2}}) {
            RecordingPainter painter;
            paint(painter, art, make(art), size);
            ASSERT_FALSE(painter.vertices.empty());
            for (const auto& v : painter.vertices) {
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
    paint(second, "groundTop", there, {1, 1}, 55.5, 31.0);
    EXPECT_EQ(first.signature(), second.signature());
}

TEST_F(SceneryArt, GroundTilesMeetWithoutSeams) {
    for (const char* art : {"ground", "groundTop"}) {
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

TEST_F(SceneryArt, AGroundStripMeetsLikeTilesSideBySide) {
    // The cells of a strip vary inside, but every edge between them is the
    // edge of a lone tile, so strips and tiles meet anywhere.
    engine::GameObject& ground = make("Ground");
    for (const char* art : {"ground", "groundTop"}) {
        PixelImage strip = picture(art, {300, 100, 384, 128}, {6, 2}, ground);
        PixelImage tile = picture(art, {300, 100, 64, 64}, {1, 1}, ground);
        for (int cell = 0; cell < 6; ++cell) {
            int left = 300 + 64 * cell;
            EXPECT_EQ(columnMismatch(strip, left, tile, 300, 100, 164), 0.0) << art << cell;
            EXPECT_EQ(columnMismatch(strip, left + 63, tile, 363, 100, 164), 0.0) << art << cell;
        }
    }
}

TEST_F(SceneryArt, AWideStretchOfGroundIsNotAGrid) {
    engine::GameObject& ground = make("Ground");
    PixelImage strip = picture("ground", {0, 100, 1280, 64}, {20, 1}, ground);
    std::set<std::vector<std::uint32_t>> cells;
    for (int cell = 0; cell < 20; ++cell) {
        std::vector<std::uint32_t> pixels;
        for (int y = 100; y < 164; ++y) {
            for (int x = 0; x < 64; ++x) {
                pixels.push_back(strip.at(64 * cell + x, y));
            }
        }
        cells.insert(pixels);
    }
    EXPECT_GE(cells.size(), 3u);
}

TEST_F(SceneryArt, GroundDrawsOnlyWhatTheViewShows) {
    engine::NullPainter one;
    paint(one, "groundTop", make("One"), {1, 1});
    engine::NullPainter long_;
    paint(long_, "groundTop", make("Long"), {5000, 1});
    EXPECT_LT(long_.triangleCount, 60 * one.triangleCount);
}

// The share of pixels in columns [x0, x1) of `a` that differ from `b` at
// x + shift (wrapped to [0, wrap) when wrap is given). Near-vertical edges may
// fall a pixel apart where float positions round differently, so callers
// allow a little.
double shiftedMismatch(const PixelImage& a, const PixelImage& b, int x0, int x1, int shift, int y0,
                       int y1, int wrap = 0) {
    long differ = 0;
    for (int x = x0; x < x1; ++x) {
        int xb = x + shift;
        if (wrap > 0) {
            xb = ((xb % wrap) + wrap) % wrap;
        }
        for (int y = y0; y < y1; ++y) {
            differ += a.at(x, y) != b.at(xb, y) ? 1 : 0;
        }
    }
    return static_cast<double>(differ) / (static_cast<double>(x1 - x0) * (y1 - y0));
}

engine::GameObject& withPicture(engine::GameObject& o, const char* art, Vec2 size, float repeats,
                                float offset) {
    auto& sprite = o.addComponent<engine::SpriteRenderer>(art, size);
    sprite.material().mainTextureScale = {repeats, 1.0f};
    sprite.setMainTextureOffset({offset, 0.0f});
    return o;
}

class FarBackground : public SceneryArt {
  protected:
    engine::GameObject& sky(float offset, float repeats = 1.0f) {
        return withPicture(make("Background0"), "background0", {32, 18}, repeats, offset);
    }
    std::size_t drawnAt(float offset) {
        RecordingPainter painter;
        paint(painter, "background0", sky(offset), {32, 18});
        return painter.signature();
    }
};

TEST_F(FarBackground, AWholeTextureWidthOfOffsetLooksTheSame) {
    EXPECT_EQ(drawnAt(0.0f), drawnAt(1.0f));
    EXPECT_EQ(drawnAt(0.25f), drawnAt(3.25f));
    EXPECT_NE(drawnAt(0.0f), drawnAt(0.25f));
}

TEST_F(FarBackground, TheOffsetSlidesThePictureLeftAndWrapsIt) {
    const Rect area{0, 0, 640, 360};
    PixelImage still = picture("background0", area, {32, 18}, sky(0.0f));
    PixelImage moved = picture("background0", area, {32, 18}, sky(0.5f));
    EXPECT_LT(shiftedMismatch(moved, still, 0, 640, 320, 0, 360, 640), 0.005);
    EXPECT_GT(shiftedMismatch(moved, still, 0, 640, 0, 0, 360), 0.05)
        << "half a texture width shows a different picture";
}

TEST_F(FarBackground, ATextureScaleRepeatsThePicture) {
    const Rect area{0, 0, 640, 360};
    PixelImage twice = picture("background0", area, {32, 18}, sky(0.0f, 2.0f));
    EXPECT_LT(shiftedMismatch(twice, twice, 0, 320, 320, 0, 360), 0.005);
    PixelImage once = picture("background0", area, {32, 18}, sky(0.0f, 1.0f));
    EXPECT_GT(shiftedMismatch(once, once, 0, 320, 320, 0, 360), 0.05);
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

class NearBackground : public SceneryArt, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(NearBackground, RepeatsAcrossItsWidth) {
    const LayerCase& c = GetParam();
    constexpr float kHeight = 4.0f;
    constexpr int kPeriods = 4;
    float width = kHeight * c.periodPerHeight * kPeriods;
    // Scaled so the layer fills the canvas width.
    Rect area{0, 200, 1280, 1280 / width * kHeight};
    PixelImage layer = picture(c.art, area, {width, kHeight}, make(c.art));
    int period = 1280 / kPeriods;
    EXPECT_LT(shiftedMismatch(layer, layer, period, 2 * period, period, 200,
                              200 + static_cast<int>(area.h)),
              0.005)
        << c.art;
}

TEST_P(NearBackground, FollowsItsTextureScaleAndOffset) {
    const LayerCase& c = GetParam();
    constexpr float kHeight = 4.0f;
    // Four pictures across the canvas, each of one motif or more.
    float width = kHeight * c.periodPerHeight * 8.0f;
    Rect area{0, 200, 1280, 1280 / width * kHeight};
    int y1 = 200 + static_cast<int>(area.h);
    PixelImage still = picture(c.art, area, {width, kHeight},
                               withPicture(make("Still"), c.art, {width, kHeight}, 4, 0));
    EXPECT_LT(shiftedMismatch(still, still, 320, 640, 320, 200, y1), 0.005) << "four pictures";
    // Half a picture of offset slides the layer left by 160 pixels.
    PixelImage slid = picture(c.art, area, {width, kHeight},
                              withPicture(make("Slid"), c.art, {width, kHeight}, 4, 0.5f));
    EXPECT_LT(shiftedMismatch(slid, still, 320, 640, 160, 200, y1), 0.005) << c.art;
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
