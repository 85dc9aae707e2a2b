// The icon a launcher or a browser's home screen shows: the hero whole inside
// the circle a maskable icon keeps, on a sky from edge to edge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "art/app_icon_art.hpp"
#include "art_fixture.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/render/offscreen_canvas.hpp"

namespace velmora::art_test {
namespace {

constexpr int kSide = 256;

// Square pictures of the icon's canvas at kSide pixels.
class AppIconArt : public ArtTest {
  protected:
    engine::PixelImage picture(bool withHero) {
        auto made = engine::OffscreenCanvas::create(kSide, kSide);
        EXPECT_NE(made.canvas, nullptr) << made.error;
        if (made.canvas == nullptr) {
            return {};
        }
        const auto side = static_cast<float>(kSide);
        made.canvas->setViewport({side / kAppIconSide, 0.0f, 0.0f, side, side});
        engine::Painter& p = made.canvas->painter();
        if (withHero) {
            EXPECT_TRUE(paintAppIcon(p));
        } else {
            p.gradientRect({0.0f, 0.0f, kAppIconSide, kAppIconSide}, kAppIconSkyTop,
                           kAppIconSkyBottom);
        }
        return made.canvas->pixels();
    }
};

int channelGap(std::uint32_t pixel, engine::Color c) {
    auto gap = [](std::uint32_t value, float wanted) {
        return std::abs(static_cast<int>(value & 0xffu) -
                        static_cast<int>(std::lround(wanted * 255.0f)));
    };
    return std::max({gap(pixel >> 16, c.r), gap(pixel >> 8, c.g), gap(pixel, c.b)});
}

TEST_F(AppIconArt, SkyFillsTheCornersFromItsTopColourToItsBottomColour) {
    engine::PixelImage icon = picture(true);
    ASSERT_EQ(icon.width, kSide);
    for (int x : {0, kSide - 1}) {
        EXPECT_LE(channelGap(icon.at(x, 0), kAppIconSkyTop), 3) << "top, x " << x;
        EXPECT_LE(channelGap(icon.at(x, kSide - 1), kAppIconSkyBottom), 3) << "bottom, x " << x;
    }
}

TEST_F(AppIconArt, TheHeroFillsTheMaskedCircleWithoutLeavingIt) {
    engine::PixelImage icon = picture(true);
    engine::PixelImage sky = picture(false);
    ASSERT_EQ(icon.width, kSide);
    ASSERT_EQ(sky.width, kSide);
    // A maskable icon keeps a circle of four fifths of its side across.
    const double centre = kSide / 2.0;
    const double keptRadius = 0.4 * kSide;
    int heroInside = 0;
    int inside = 0;
    int heroOutside = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool hero = icon.at(x, y) != sky.at(x, y);
            if (std::hypot(x + 0.5 - centre, y + 0.5 - centre) <= keptRadius) {
                ++inside;
                heroInside += hero ? 1 : 0;
            } else {
                heroOutside += hero ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(heroOutside, 0);
    // Big enough to read on a home screen: a quarter of the circle or more.
    EXPECT_GT(heroInside, inside / 4);
}

TEST(AppIconArtUnregistered, DrawsNothingWithoutTheGamesArt) {
    engine::ArtRegistry::clear();
    engine::testing::RecordingPainter painter;
    EXPECT_FALSE(paintAppIcon(painter));
    EXPECT_TRUE(painter.vertices.empty());
}

}  // namespace
}  // namespace velmora::art_test
