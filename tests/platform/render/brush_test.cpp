/*
 * Checks the geometry and colours that Brush hands to its painter, using a recording painter in
 * place of a real canvas. Each test draws through a Brush and then reads back the recorded
 * vertices, or asks the brush what part of its frame is visible.
 */
#include "platform/render/brush.hpp"

#include <gtest/gtest.h>

#include "support/platform/recording_painter.hpp"

namespace engine {
namespace {

using testing::RecordingPainter;

// A plain style: the tests look at shapes, not at the look.
constexpr Brush::Style kStyle{Color::black(), Color::white()};

TEST(Brush, TheVisibleRectIsTheCanvasSeenFromTheShapesFrame) {
    RecordingPainter painter;
    Brush b(painter, Color::white(), kStyle);
    // A level camera looking at (100, 5): 40 pixels a unit, y up.
    painter.push(Affine::translate({640.0f, 360.0f}) * Affine::scale({40.0f, -40.0f}) *
                 Affine::translate({-100.0f, -5.0f}));
    // 1280 x 720 pixels at 40 a unit show 32 x 18 units, so the view reaches 16 to each side of x
    // = 100 and 9 above and below y = 5.
    Rect seen = b.visibleRect();
    EXPECT_LE(seen.x, 100.0f - 16.0f);
    EXPECT_GE(seen.x + seen.w, 100.0f + 16.0f);
    EXPECT_LE(seen.y, 5.0f - 9.0f);
    EXPECT_GE(seen.y + seen.h, 5.0f + 9.0f);
    EXPECT_LT(seen.w, 2.0f * 32.0f) << "only a small margin around the view";
    EXPECT_NEAR(seen.x + seen.w * 0.5f, 100.0f, 1e-3f);
}

TEST(Brush, StripesAreCutToTheirRectangle) {
    RecordingPainter painter;
    Brush b(painter, Color::white(), kStyle);
    const Rect band{-2.0f, -0.25f, 4.0f, 0.5f};
    // Leaning either way and upright, since slanted stripes would stick out at opposite corners.
    for (float slant : {-1.5f, 0.0f, 0.7f}) {
        painter.clearRecords();
        b.stripes(band, 0.5f, 0.2f, slant, Color::black());
        ASSERT_FALSE(painter.vertices.empty()) << slant;
        for (const auto& v : painter.vertices) {
            EXPECT_GE(v.position.x, band.x - 1e-4f);
            EXPECT_LE(v.position.x, band.x + band.w + 1e-4f);
            EXPECT_GE(v.position.y, band.y - 1e-4f);
            EXPECT_LE(v.position.y, band.y + band.h + 1e-4f);
        }
    }
}

TEST(Brush, EveryShapeTakesTheTintAndTheFade) {
    RecordingPainter painter;
    Brush b(painter, {0.5f, 1.0f, 1.0f, 1.0f}, kStyle);
    {
        Brush::Fade fade(b, 0.5f);
        b.star({0, 0}, 1.0f, 0.5f, 5, 0.0f, Color::white());
        b.arc({0, 0}, 1.0f, 0.0f, 90.0f, 0.2f, Color::white());
        b.circle({0, 0}, 1.0f, Color::white());
    }
    ASSERT_FALSE(painter.vertices.empty());
    for (const auto& v : painter.vertices) {
        // White times the tint leaves the tint, and the fade halves its alpha from 1 to 0.5.
        EXPECT_EQ(v.rgba, Rgba8::of({0.5f, 1.0f, 1.0f, 0.5f}));
    }
    EXPECT_EQ(painter.alpha(), 1.0f) << "the fade ends with its scope";
}

}  // namespace
}  // namespace engine
