// The painter's SDL backend: triangles through SDL_RenderGeometry into the
// letterboxed canvas area of the output, text from the text cache at the
// real output pixel size (so it stays crisp in a scaled window), and the
// world layer drawn to a texture that can be laid down blurred.
//
// The blur strength given to endLayer is the blur's spread in canvas pixels
// (about a gaussian's sigma; 0 lays the layer down sharp). Private to the
// platform.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/box_blur.hpp"
#include "platform/render/canvas_viewport.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/text_cache.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlPainter : public Painter {
  public:
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Where the canvas lies in the output; call when the output may have changed size.
    void setViewport(const CanvasViewport& viewport);
    const CanvasViewport& viewport() const { return viewport_; }
    TextCache& textCache() { return text_; }
    // Drops every texture the painter holds (after the graphics device was reset).
    void releaseTextures();

    void drawTriangles(std::span<const PainterVertex> vertices) override;
    void drawText(std::string_view s, Vec2 anchor, float sizePx, Color c, TextAlign align,
                  bool bold) override;
    Vec2 measureText(std::string_view s, float sizePx, bool bold = false) override;
    void beginLayer() override;
    void endLayer(float blurStrength) override;
    // Black bars around the canvas, the canvas itself in `c` (inside a layer: the whole layer).
    void clear(Color c) override;

  private:
    void clipToCanvas();
    bool ensureLayerTexture();
    void layDownBlurred(float radiusCanvasPx);

    SDL_Renderer* renderer_;
    CanvasViewport viewport_;
    TextCache text_;
    std::vector<SDL_Vertex> vertices_;
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0;
    int layerHeight_ = 0;
    int layerDepth_ = 0;
    SDL_Texture* blurred_ = nullptr;
    int blurredWidth_ = 0;
    int blurredHeight_ = 0;
    PixelImage readBack_;
};

}  // namespace engine
