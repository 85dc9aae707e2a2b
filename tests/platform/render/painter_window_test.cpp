// The desktop window on SDL's dummy video driver, which each test asks for
// itself: it opens without a display, maps window points to the canvas, and
// draws through its painter.
#include <gtest/gtest.h>

#include "platform/render/kept_picture.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/window.hpp"
#include "support/platform/sdl_driver_asked.hpp"

namespace engine {
namespace {

TEST(Window, OpensOnTheDummyDriverAndMapsPointsToTheCanvas) {
    const test::DummyVideoDriver dummy;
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

// Lays a kept square down (painting it while it is not kept yet) and ends the
// frame; what the frame made of kept pictures.
std::int64_t drawSquareFrame(Window& w) {
    static const char kSquare = 0;
    const auto paint = [](Painter& p) { p.fillRect({0, 0, 200, 200}, Color::hex(0x5a3c8c)); };
    const auto source = KeptPicture::PaintedBy(paint);
    KeptPicture picture;
    picture.key.source = &kSquare;
    picture.area = {0, 0, 200, 200};
    picture.shift = {100, 100};
    picture.source = &source;
    w.beginFrame();
    Painter& p = w.painter();
    p.beginFrame();
    p.clear(Color::black());
    if (!p.drawKept(picture)) {
        p.fillRect({100, 100, 200, 200}, Color::hex(0x5a3c8c));
    }
    w.present();
    return w.frameStats().tilesMade;
}

// Textures the graphics device lost are not laid down again: after a reset
// the kept pictures are made anew, and the window goes on drawing.
TEST(Window, KeptPicturesAreMadeAgainAfterTheDeviceLostItsTextures) {
    const test::DummyVideoDriver dummy;
    for (bool wholeDevice : {true, false}) {
        Window::OpenResult opened = Window::open(Window::Settings{});
        ASSERT_NE(opened.window, nullptr) << opened.error;
        Window& w = *opened.window;
        drawSquareFrame(w);
        EXPECT_GT(drawSquareFrame(w), 0) << "kept from the second frame";
        EXPECT_EQ(drawSquareFrame(w), 0);
        EXPECT_TRUE(w.frameStats().unchanged) << "the same frame again is not drawn again";
        w.texturesLost(wholeDevice);
        std::int64_t made = drawSquareFrame(w);
        EXPECT_FALSE(w.frameStats().unchanged) << "after a loss the frame is drawn whole";
        made += drawSquareFrame(w);
        if (wholeDevice) {
            EXPECT_GT(made, 0) << "made again after the device was reset";
        } else {
            EXPECT_EQ(made, 0) << "kept pictures are no render targets: they stay";
        }
        EXPECT_EQ(drawSquareFrame(w), 0);
    }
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
