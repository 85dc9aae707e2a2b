// A 1280x720 picture drawn by SDL's software renderer, with no window:
// screenshots from the command line, picture tests and benchmarks. The
// software renderer gives the same pixels on every machine.
#pragma once

#include <memory>
#include <string>

#include "platform/render/canvas_viewport.hpp"
#include "platform/render/frame_stats.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/pixel_image.hpp"

namespace engine {

class OffscreenCanvas {
  public:
    struct CreateResult {
        std::unique_ptr<OffscreenCanvas> canvas;  // null on failure
        std::string error;                        // one line
    };

    static CreateResult create(int width = 1280, int height = 720);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    Painter& painter();
    // Where the reference canvas lands in the picture; by default it is
    // fitted (a picture of another shape than 16:9 gets bars).
    void setViewport(const CanvasViewport& viewport);
    int width() const;
    int height() const;
    // Waits for the drawing so far (the software renderer batches its commands).
    void flush();
    PixelImage pixels();
    // The picture as the bytes of a PNG file; on failure returns false with
    // `error` set to one line.
    bool pngBytes(std::string& bytes, std::string& error);
    // Writes the picture as PNG, whole or not at all, and only over a regular
    // file (Storage::writeNamedFile); on failure returns false with `error`
    // set to one line, and no part of a picture is left behind.
    bool savePng(const std::string& path, std::string& error);
    // How many text pictures the painter keeps (benchmarks check the cache is warm).
    std::size_t cachedTextCount();
    // What the last frame drawn cost (the frame profiler's measures).
    const FrameStats& frameStats() const;

  private:
    struct Impl;
    explicit OffscreenCanvas(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
