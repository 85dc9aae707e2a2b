// The desktop window on SDL's dummy video driver (ctest sets
// SDL_VIDEODRIVER=dummy): it opens without a display, maps window points to
// the canvas, and draws through its painter.
#include <gtest/gtest.h>

#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/window.hpp"

namespace engine {
namespace {

TEST(Window, OpensOnTheDummyDriverAndMapsPointsToTheCanvas) {
    Window::OpenResult opened = Window::open(Window::Settings{});
    ASSERT_NE(opened.window, nullptr) << opened.error;
    Window& w = *opened.window;
    w.beginFrame();
    Vec2 size = w.size();
    EXPECT_EQ(size, (Vec2{1280, 720}));
    Vec2 centre = w.windowToCanvas({640, 360});
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
    w.painter().clear(Color::hex(0x202020));
    w.painter().fillCircle({640, 360}, 50, Color::white());
    w.painter().text("hello", {640, 360}, 24, Color::black());
    w.present();
    EXPECT_FALSE(w.fullscreen());
}

// Rows of the picture holding lit pixels: how tall the text came out.
int litRows(OffscreenCanvas& canvas) {
    PixelImage img = canvas.pixels();
    int rows = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if ((img.at(x, y) & 0xFFu) > 128u) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// A window twice the canvas size renders text at twice the pixel size
// instead of stretching a small picture, so it stays sharp.
TEST(Window, TextIsRenderedAtTheOutputsPixelSize) {
    auto small = OffscreenCanvas::create(1280, 720);
    auto large = OffscreenCanvas::create(2560, 1440);
    ASSERT_NE(small.canvas, nullptr) << small.error;
    ASSERT_NE(large.canvas, nullptr) << large.error;
    for (OffscreenCanvas* c : {small.canvas.get(), large.canvas.get()}) {
        c->painter().clear(Color::black());
        c->painter().text("Hg", {640, 360}, 40, Color::white());
    }
    int smallRows = litRows(*small.canvas);
    int largeRows = litRows(*large.canvas);
    EXPECT_GT(smallRows, 20);
    EXPECT_NEAR(largeRows, 2 * smallRows, 3);
    Vec2 a = small.canvas->painter().measureText("Hg", 40);
    Vec2 b = large.canvas->painter().measureText("Hg", 40);
    EXPECT_NEAR(a.x, b.x, 1.0);  // measured in canvas pixels either way
}

}  // namespace
}  // namespace engine
