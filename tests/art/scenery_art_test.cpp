// Ground tiles that meet without seams, and background layers that repeat:
// the far one scrolled by its renderer's texture offset. The picture tests
// draw through the offscreen software renderer, whose pixels are the same on
// every machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art_fixture.hpp"
#include "platform/render/art_registry.hpp"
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

// Every world's ground, its plain cells and its top edge.
class Ground : public SceneryArt, public ::testing::WithParamInterface<std::string_view> {
  protected:
    std::string plain() const { return worldArtName("ground", GetParam()); }
    std::string top() const { return worldArtName("groundTop", GetParam()); }
};

TEST_P(Ground, StaysInsideItsCells) {
    for (const std::string& art : {plain(), top()}) {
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

TEST_P(Ground, LooksTheSameAtAnyTimeAndPlace) {
    // So that a tileset image drawn from it matches the level.
    RecordingPainter first;
    paint(first, top(), make("Here"), {1, 1}, 0.0, 0.0);
    engine::GameObject& there = make("There");
    there.transform().setPosition({123.0f, -7.0f, 0.0f});
    RecordingPainter second;
    paint(second, top(), there, {1, 1}, 55.5, 31.0);
    EXPECT_EQ(first.signature(), second.signature());
}

TEST_P(Ground, TilesMeetWithoutSeams) {
    for (const std::string& art : {plain(), top()}) {
        PixelImage tile = picture(art, {100, 100, 64, 64}, {1, 1}, make(art));
        // What touches the left edge is what touches the right edge.
        EXPECT_EQ(columnMismatch(tile, 100, tile, 163, 100, 164), 0.0) << art;
    }
    // Plain ground also stacks: its top row is its bottom row.
    PixelImage body = picture(plain(), {100, 100, 64, 64}, {1, 1}, make(plain()));
    for (int x = 100; x < 164; ++x) {
        EXPECT_EQ(body.at(x, 100), body.at(x, 163)) << plain() << " " << x;
    }
}

TEST_P(Ground, AStripMeetsLikeTilesSideBySide) {
    // The cells of a strip vary inside, but every edge between them is the
    // edge of a lone tile, so strips and tiles meet anywhere.
    engine::GameObject& ground = make("Ground");
    for (const std::string& art : {plain(), top()}) {
        PixelImage strip = picture(art, {300, 100, 384, 128}, {6, 2}, ground);
        PixelImage tile = picture(art, {300, 100, 64, 64}, {1, 1}, ground);
        for (int cell = 0; cell < 6; ++cell) {
            int left = 300 + 64 * cell;
            EXPECT_EQ(columnMismatch(strip, left, tile, 300, 100, 164), 0.0) << art << cell;
            EXPECT_EQ(columnMismatch(strip, left + 63, tile, 363, 100, 164), 0.0) << art << cell;
        }
    }
}

TEST_P(Ground, AWideStretchIsNotAGrid) {
    engine::GameObject& ground = make("Ground");
    PixelImage strip = picture(plain(), {0, 100, 1280, 64}, {20, 1}, ground);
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
    EXPECT_GE(cells.size(), 2u) << plain();
}

TEST_P(Ground, DrawsOnlyWhatTheViewShows) {
    engine::NullPainter one;
    paint(one, top(), make("One"), {1, 1});
    engine::NullPainter long_;
    paint(long_, top(), make("Long"), {5000, 1});
    EXPECT_LT(long_.triangleCount, 60 * one.triangleCount) << top();
}

INSTANTIATE_TEST_SUITE_P(Worlds, Ground, ::testing::ValuesIn(sceneryWorlds()),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                             return std::string(info.param);
                         });

// Whether two pixels differ by more than the last bits of a channel: a soft
// glow shifted by a fraction of a pixel shades every pixel under it a step apart.
bool differ(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFFu);
        const int cb = static_cast<int>((b >> shift) & 0xFFu);
        if (std::abs(ca - cb) > 6) {
            return true;
        }
    }
    return false;
}

// The share of pixels in columns [x0, x1) of `a` that differ from `b` at
// x + shift (wrapped to [0, wrap) when wrap is given). Near-vertical edges may
// fall a pixel apart where float positions round differently, so callers
// allow a little.
double shiftedMismatch(const PixelImage& a, const PixelImage& b, int x0, int x1, int shift, int y0,
                       int y1, int wrap = 0) {
    long count = 0;
    for (int x = x0; x < x1; ++x) {
        int xb = x + shift;
        if (wrap > 0) {
            xb = ((xb % wrap) + wrap) % wrap;
        }
        for (int y = y0; y < y1; ++y) {
            count += differ(a.at(x, y), b.at(xb, y)) ? 1 : 0;
        }
    }
    return static_cast<double>(count) / (static_cast<double>(x1 - x0) * (y1 - y0));
}

engine::GameObject& withPicture(engine::GameObject& o, const char* art, Vec2 size, float repeats,
                                float offset) {
    auto& sprite = o.addComponent<engine::SpriteRenderer>(art, size);
    sprite.material().mainTextureScale = {repeats, 1.0f};
    sprite.setMainTextureOffset({offset, 0.0f});
    return o;
}

// Every world's sky, and every world's three nearer layers with their heights in a level.
std::vector<std::string> skies() {
    std::vector<std::string> names;
    for (std::string_view world : sceneryWorlds()) {
        names.push_back(worldArtName("background0", world));
    }
    return names;
}

struct LayerCase {
    std::string art;
    float height;
};

std::vector<LayerCase> nearLayers() {
    constexpr float kHeights[3] = {14.0f, 10.0f, 6.0f};
    std::vector<LayerCase> cases;
    for (std::string_view world : sceneryWorlds()) {
        for (int i = 0; i < 3; ++i) {
            cases.push_back(
                {worldArtName("background" + std::to_string(i + 1), world), kHeights[i]});
        }
    }
    return cases;
}

std::string testName(std::string art) {
    std::replace(art.begin(), art.end(), '.', '_');
    return art;
}

class FarBackground : public SceneryArt, public ::testing::WithParamInterface<std::string> {
  protected:
    engine::GameObject& sky(float offset, float repeats = 1.0f) {
        return withPicture(make("Background0"), GetParam().c_str(), {32, 18}, repeats, offset);
    }
    std::size_t drawnAt(float offset) {
        RecordingPainter painter;
        paint(painter, GetParam(), sky(offset), {32, 18});
        return painter.signature();
    }
};

TEST_P(FarBackground, AWholeTextureWidthOfOffsetLooksTheSame) {
    EXPECT_EQ(drawnAt(0.0f), drawnAt(1.0f));
    EXPECT_EQ(drawnAt(0.25f), drawnAt(3.25f));
    EXPECT_NE(drawnAt(0.0f), drawnAt(0.25f));
}

TEST_P(FarBackground, TheOffsetSlidesThePictureLeftAndWrapsIt) {
    const Rect area{0, 0, 640, 360};
    PixelImage still = picture(GetParam(), area, {32, 18}, sky(0.0f));
    PixelImage moved = picture(GetParam(), area, {32, 18}, sky(0.5f));
    EXPECT_LT(shiftedMismatch(moved, still, 0, 640, 320, 0, 360, 640), 0.005);
    EXPECT_GT(shiftedMismatch(moved, still, 0, 640, 0, 0, 360), 0.02)
        << "half a texture width shows a different picture";
}

TEST_P(FarBackground, ATextureScaleRepeatsThePicture) {
    const Rect area{0, 0, 640, 360};
    PixelImage twice = picture(GetParam(), area, {32, 18}, sky(0.0f, 2.0f));
    EXPECT_LT(shiftedMismatch(twice, twice, 0, 320, 320, 0, 360), 0.005);
    PixelImage once = picture(GetParam(), area, {32, 18}, sky(0.0f, 1.0f));
    EXPECT_GT(shiftedMismatch(once, once, 0, 320, 320, 0, 360), 0.02);
}

TEST_P(FarBackground, IsKeptAndStaysInsideItsBoxTopToBottom) {
    const engine::ArtEntry* entry = engine::ArtRegistry::entry(GetParam());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->caching, engine::ArtCaching::Scrolling);
    RecordingPainter painter;
    paint(painter, GetParam(), sky(0.0f), {32, 18});
    const float half = 9.0f * kLevelPixelsPerUnit;
    float highest = 0.0f;
    for (const auto& v : painter.vertices) {
        highest = std::max(highest, std::fabs(v.position.y - 360.0f) - half);
    }
    EXPECT_LE(highest, 0.5f) << GetParam() << " reaches out of its box by " << highest << " pixels";
}

TEST_P(FarBackground, WithoutARendererItDrawsAtOffsetZero) {
    RecordingPainter bare;
    paint(bare, GetParam(), make("Bare"), {32, 18});
    EXPECT_EQ(bare.signature(), drawnAt(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Skies, FarBackground, ::testing::ValuesIn(skies()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return testName(info.param);
                         });

class NearBackground : public SceneryArt, public ::testing::WithParamInterface<LayerCase> {
  protected:
    // Four pictures across the canvas, as wide as a layer's picture is in a level.
    static constexpr float kPicture = 36.0f;
    static constexpr float kWidth = 4.0f * kPicture;
    PixelImage layer(const char* name, float offset) {
        const LayerCase& c = GetParam();
        const Vec2 size{kWidth, c.height};
        return picture(c.art, area(), size,
                       withPicture(make(name), c.art.c_str(), size, 4.0f, offset));
    }
    Rect area() const { return {0, 200, 1280, 1280 / kWidth * GetParam().height}; }
    int bottom() const { return 200 + static_cast<int>(area().h); }
};

// Tall upright edges (towers, pillars) may each fall a pixel apart from copy
// to copy, a whole column of pixels: a little more room than elsewhere.
constexpr double kCopyTolerance = 0.01;

TEST_P(NearBackground, EveryPictureAlongItIsTheSame) {
    PixelImage still = layer("Still", 0.0f);
    EXPECT_LT(shiftedMismatch(still, still, 320, 640, 320, 200, bottom()), kCopyTolerance)
        << GetParam().art;
    // A third of a picture along is no copy of itself.
    EXPECT_GT(shiftedMismatch(still, still, 320, 640, 107, 200, bottom()), 0.01)
        << GetParam().art << " shows the same thing all along";
}

TEST_P(NearBackground, FollowsItsTextureOffset) {
    PixelImage still = layer("Still", 0.0f);
    // Half a picture of offset slides the layer left by 160 pixels.
    PixelImage slid = layer("Slid", 0.5f);
    EXPECT_LT(shiftedMismatch(slid, still, 320, 640, 160, 200, bottom()), kCopyTolerance)
        << GetParam().art;
}

// A layer whose picture is kept is laid down as it stands in its box and its
// reach: whatever rose above or hung below that (a lamp's glow) would be cut
// off flat. Layers painted every frame may reach out as they like.
TEST_P(NearBackground, AKeptOneStaysInsideItsBoxAndReachTopToBottom) {
    const LayerCase& c = GetParam();
    const engine::ArtEntry* entry = engine::ArtRegistry::entry(c.art);
    ASSERT_NE(entry, nullptr);
    if (entry->caching == engine::ArtCaching::Animated) {
        return;
    }
    const Vec2 size{kWidth, c.height};
    RecordingPainter painter;
    paint(painter, c.art, withPicture(make("Layer"), c.art.c_str(), size, 4.0f, 0.0f), size);
    ASSERT_FALSE(painter.vertices.empty());
    const float half = c.height * (0.5f + entry->reach) * kLevelPixelsPerUnit;
    float highest = 0.0f;
    for (const auto& v : painter.vertices) {
        highest = std::max(highest, std::fabs(v.position.y - 360.0f) - half);
    }
    EXPECT_LE(highest, 0.5f) << c.art << " reaches out of its kept picture by " << highest
                             << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Layers, NearBackground, ::testing::ValuesIn(nearLayers()),
                         [](const ::testing::TestParamInfo<LayerCase>& info) {
                             return testName(info.param.art);
                         });

}  // namespace
}  // namespace velmora::art_test
