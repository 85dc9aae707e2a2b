// What opaque rectangles cover: exactly their pixels, across any number of
// them side by side, and the rows covered all across a rectangle.
#include "platform/render/occlusion_grid.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::OcclusionGrid;
using engine::PixelRect;

struct CoverCase {
    const char* name;
    std::vector<PixelRect> opaque;
    PixelRect asked;
    bool covered;
};

class OcclusionCovers : public ::testing::TestWithParam<CoverCase> {};

TEST_P(OcclusionCovers, WhatTheOpaqueRectanglesCoverTogether) {
    OcclusionGrid grid;
    grid.reset(1280, 720);
    for (const PixelRect& r : GetParam().opaque) {
        grid.cover(r);
    }
    EXPECT_EQ(grid.covers(GetParam().asked), GetParam().covered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OcclusionCovers,
    ::testing::Values(
        CoverCase{"inside", {{100, 100, 64, 64}}, {110, 110, 20, 20}, true},
        CoverCase{"oneColumnOut", {{100, 100, 64, 64}}, {100, 100, 65, 64}, false},
        CoverCase{"oneRowOut", {{100, 100, 64, 64}}, {100, 99, 64, 10}, false},
        // Tiles side by side, their seam in the middle of a 64-bit word.
        CoverCase{"twoTilesSideBySide", {{13, 0, 64, 64}, {77, 0, 64, 64}}, {40, 10, 80, 40}, true},
        CoverCase{"aGapOfOnePixel", {{13, 0, 64, 64}, {78, 0, 64, 64}}, {40, 10, 80, 40}, false},
        CoverCase{"stacked", {{0, 0, 1280, 360}, {0, 360, 1280, 360}}, {0, 0, 1280, 720}, true},
        CoverCase{"beyondTheOutputIsNotAsked", {{0, 0, 1280, 720}}, {1200, 600, 200, 200}, true},
        CoverCase{"nothingIsNotCovered", {{0, 0, 1280, 720}}, {0, 0, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OcclusionGrid, CutsOffTheRowsCoveredAllAcross) {
    OcclusionGrid grid;
    grid.reset(1280, 720);
    grid.cover({0, 0, 1280, 20});    // above
    grid.cover({0, 60, 1280, 100});  // below
    grid.cover({100, 30, 10, 10});   // a bit in the middle covers no row all across
    EXPECT_EQ(grid.uncoveredRows({90, 0, 64, 64}), (PixelRect{90, 20, 64, 40}));
    EXPECT_EQ(grid.uncoveredRows({90, 200, 64, 64}), (PixelRect{90, 200, 64, 64}));
    EXPECT_TRUE(grid.uncoveredRows({90, 60, 64, 64}).empty());
}

}  // namespace
