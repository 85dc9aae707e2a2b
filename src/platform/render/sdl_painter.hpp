// The painter's SDL backend: triangles through SDL_RenderGeometry into the
// letterboxed canvas area of the output, text from the text cache at the
// real output pixel size (so it stays crisp in a scaled window), pictures
// kept from frame to frame as tiles (see PictureCache), and the world layer
// drawn to a texture that can be laid down blurred.
//
// What is drawn is queued until the painter is flushed, then handed over in
// as few calls as it can: the triangles of draws that follow one another go
// out in one SDL_RenderGeometry call while the texture and the blending stay
// the same, and the tiles of kept pictures that opaque tiles in front of
// them would hide are left out. SDL's software renderer fills each blended
// triangle through a picture of its own; there, triangles that cover what
// is under them are drawn without blending, which gives the same pixels.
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
#include "platform/render/frame_stats.hpp"
#include "platform/render/occlusion_grid.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/picture_cache.hpp"
#include "platform/render/pixel_rect.hpp"
#include "platform/render/text_cache.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlPainter : public Painter {
  public:
    // `keepPictures`: the painter of a window or a canvas lays kept pictures
    // down from textures; the picture cache's own painter paints them.
    // `outputFormat`: the pixel format (SDL_PixelFormatEnum) of what is drawn
    // on, when known.
    explicit SdlPainter(SDL_Renderer* renderer, bool keepPictures = true,
                        std::uint32_t outputFormat = 0);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Where the canvas lies in the output; call when the output may have
    // changed size. A new scale drops the kept pictures, made for the old one.
    void setViewport(const CanvasViewport& viewport);
    const CanvasViewport& viewport() const { return viewport_; }
    TextCache& textCache() { return text_; }
    // Drops every texture the painter holds (after the graphics device was reset).
    void releaseTextures();
    // Drops the layer textures, whose pictures are lost when the render targets were reset.
    void releaseTargets();
    // What is drawn on may have lost the last frame (the window changed):
    // the next frame is drawn whole even when it is the same.
    void forgetLastFrame() { lastFrame_.valid = false; }

    // The software renderer's output, whose pixels kept tiles are laid into
    // straight (null: through SDL). A window's may change as it is resized;
    // set it before each frame.
    void setDirectOutput(SDL_Surface* output);
    bool drawsInSoftware() const { return plainOpaque_; }

    // What the current frame has cost so far; the whole frame once it is flushed.
    const FrameStats& frameStats() const { return stats_; }
    // The finished frame took this long to hand to the screen.
    void countPresent(double seconds) { stats_.presentSeconds += seconds; }
    const PictureCache* pictureCache() const { return pictures_.get(); }

    bool keepsPictures() const override { return pictures_ != nullptr; }
    bool drawKept(const KeptPicture& picture) override;
    void beginFrame() override;
    void beginInterface() override { interface_ = true; }
    bool needsRedraw() override;
    void discardQueued() override;
    void flush() override;

    void drawTriangles(std::span<const PainterVertex> vertices) override;
    void drawText(std::string_view s, Vec2 anchor, float sizePx, Color c, TextAlign align,
                  bool bold) override;
    Vec2 measureText(std::string_view s, float sizePx, bool bold = false) override;
    void beginLayer() override;
    void endLayer(float blurStrength) override;
    // Black bars around the canvas, the canvas itself in `c` (inside a layer: the whole layer).
    void clear(Color c) override;

  private:
    enum class Op : std::uint8_t { Triangles, Tile, Text, Clear };
    // One queued draw.
    struct Command {
        Op op = Op::Triangles;
        bool blended = true;
        bool opaque = false;  // a tile that covers its whole rectangle
        bool hidden = false;  // left out: opaque tiles in front cover it
        bool inLayer = false;
        // A tile whose pixels are not kept: it must be hidden, or the frame is drawn again.
        bool placeholder = false;
        FramePart part = FramePart::KeptTiles;
        int first = 0;  // Triangles: vertices_[first, first + count)
        int count = 0;
        SDL_Texture* texture = nullptr;  // Tile: its page; Text: its picture
        PixelRect source;
        // Tile, Text: where it is drawn; Triangles: around what they cover;
        // Clear: everything.
        PixelRect target;
        std::uint16_t pageWidth = 0;  // Tile: its texture's size
        std::uint16_t pageHeight = 0;
        std::uint64_t tileKey = 0;  // Tile: its record in the picture cache
        Rgba8 tint;  // Tile, Text: the colour and alpha laid over it; Clear: the colour

        bool operator==(const Command&) const = default;
    };

    // A frame drawn in one go, as it was queued: a frame queued the same is
    // already on the output, where the software renderer keeps it.
    struct LastFrame {
        bool valid = false;
        std::vector<Command> commands;
        std::vector<SDL_Vertex> vertices;
        std::int64_t tilesMade = 0;
        std::uint64_t textMade = 0;
    };
    bool sameAsLastFrame() const;
    void keepAsLastFrame();

    void clipToCanvas();
    PixelRect canvasRect() const;
    bool ensureLayerTexture();
    void layDownBlurred(float radiusCanvasPx);
    // Draws that go out in one call, in the order of the queue: the first
    // and the last of them (commands_), linked by nextInBatch_.
    struct Batch {
        Op op = Op::Triangles;
        SDL_Texture* texture = nullptr;
        bool blended = true;
        FramePart part = FramePart::KeptTiles;
        PixelRect bounds;
        int head = 0;
        int tail = 0;
    };

    // Hides the draws from `from` on that opaque tiles in front cover; notes
    // which tiles showed, and the tiles not kept that would show.
    void hideCovered(std::size_t from);
    bool joins(const Batch& b, const Command& c, bool blendingCounts) const;
    void plan(bool blendingCounts);
    void submit();
    void run(const Command& c);
    FramePart partOf(Op op) const;
    void sendTriangles(const Batch& b);
    void sendTiles(SDL_Texture* page, bool blended);
    bool composites(const Batch& b) const;
    void compositeTiles(const Batch& b);
    void addTile(const Command& c);
    struct Vec2i {
        int x = 0;
        int y = 0;
    };
    void layTile(const PictureCache::Tile& tile, std::uint64_t key, Vec2i at,
                 const PixelRect& visible, Rgba8 tint);

    SDL_Renderer* renderer_;
    CanvasViewport viewport_;
    TextCache text_;
    std::unique_ptr<PictureCache> pictures_;
    // Opaque triangles without blending: only SDL's software renderer gains.
    bool plainOpaque_ = false;
    SDL_Surface* direct_ = nullptr;

    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Vertex> tileVertices_;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<Batch> batches_;
    std::vector<int> nextInBatch_;
    Command lastTile_;         // the last rectangle of tiles in tileVertices_
    double tilePixels_ = 0.0;  // covered by the tiles in tileVertices_
    OcclusionGrid occlusion_;
    bool anyTiles_ = false;
    bool interface_ = false;
    // The queue's draws up to here were looked at by needsRedraw.
    std::size_t checked_ = 0;
    int holes_ = 0;
    int drawBlend_ = -1;  // the renderer's draw blend mode as last set

    FrameStats stats_;
    std::int64_t frame_ = 0;
    // What the frame handed over so far; set when its first flush went out.
    int flushes_ = 0;
    bool lastFrameWhole_ = false;
    LastFrame lastFrame_;

    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0;
    int layerHeight_ = 0;
    int layerDepth_ = 0;
    SDL_Texture* blurred_ = nullptr;
    int blurredWidth_ = 0;
    int blurredHeight_ = 0;
    // Kept from frame to frame: the pause menu blurs the level every frame.
    PixelImage readBack_;
    PixelImage small_;
    std::vector<std::uint32_t> blurLine_;
};

}  // namespace engine
