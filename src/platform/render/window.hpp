// The game's desktop window: resizable, with the 1280x720 reference canvas
// scaled to fit it and black bars on the sides that are too long, and a
// fullscreen mode at the desktop's resolution. It owns SDL's renderer and
// the painter that draws into it.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/math.hpp"
#include "platform/render/frame_stats.hpp"
#include "platform/render/painter.hpp"

namespace engine {

class Window {
  public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    struct Settings {
        int width = kDefaultWidth;
        int height = kDefaultHeight;
        bool fullscreen = false;
        std::string title;  // the game's name, as the window's title bar shows it
    };

    struct OpenResult {
        std::unique_ptr<Window> window;  // null on failure
        bool noDisplay = false;          // the video system found nothing to show a window on
        std::string error;               // one line
    };

    static OpenResult open(const Settings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Painter& painter();
    // Fits the canvas to the window's current size, and drops the textures the
    // graphics device lost; once a frame, before drawing.
    void beginFrame();
    void present();
    // What SDL's reset events tell the window: the render targets, or with
    // `wholeDevice` every texture, were lost; the next beginFrame drops what
    // was kept in them so that it is made again.
    void texturesLost(bool wholeDevice);
    // What the last frame drawn cost (the frame profiler's measures).
    const FrameStats& frameStats() const;

    bool fullscreen() const;
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }

    // How many pixels the game draws (a browser page only): the canvas is
    // given as many as a game area `height` pixels tall needs at the page's
    // shape, and the page scales it to the screen. 0 draws at the screen's own
    // pixels. Takes effect with the next beginFrame, and holds through
    // resizes and turns of the screen. The desktop draws at the window's pixels.
    void limitResolution(int height);
    bool resolutionLimitable() const;
    // The game area's height at the screen's own pixels.
    int screenResolution() const;
    // The drawn canvas in pixels (the renderer's output).
    Vec2 outputSize() const;
    // The size on screen of one pixel of the 1280x720 reference canvas, in
    // the screen's layout units (CSS pixels in a browser, the window's points
    // elsewhere): what a finger's width is measured in.
    float canvasPixelInPoints() const;

    // A point in window coordinates (as mouse events give them) in canvas pixels.
    Vec2 windowToCanvas(Vec2 windowPoint) const;
    // The window's size in window coordinates.
    Vec2 size() const;

  private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
