// Pictures that stay the same from frame to frame, drawn once and kept as
// tiles of 64 x 64 output pixels in a few large textures of the renderer,
// so that a frame lays tiles down instead of drawing the shapes again.
//
// A picture is drawn by SDL's software renderer into memory, whatever the
// renderer of the window, in chunks as its tiles are first needed; so each
// tile is known to be empty (and is dropped), opaque (and hides what lies
// behind it) or neither. Shapes drawn over a transparent picture come out
// with their colour multiplied by their coverage; the tiles take it out
// again, so that laying a tile down blends as drawing its shapes would.
// Tiles that were not laid down for a few seconds give their place back.
// What the cache knows of its pictures and tiles sits in tables made up
// front, so that a picture coming into view in play allocates nothing.
//
// The cache knows no game: a picture is known by its key (who paints it and
// with what), the scale it is drawn at and its rectangle. Private to the
// platform.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/fixed_hash_map.hpp"
#include "platform/render/canvas_viewport.hpp"
#include "platform/render/kept_picture.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/pixel_rect.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class SdlPainter;

class PictureCache {
  public:
    static constexpr int kTile = 64;
    // A texture of 1024 x 1024 holds 256 tiles; a power of two keeps the
    // tiles' texture coordinates exact.
    static constexpr int kPageSize = 1024;
    static constexpr int kTilesPerRow = kPageSize / kTile;
    // Frames a tile stays after it was last laid down.
    static constexpr std::uint32_t kKeepFrames = 240;
    // At most this many textures; when they are full a picture is painted instead.
    static constexpr int kMaxPages = 24;
    // How many pictures and tiles the cache can know of at once.
    static constexpr std::size_t kMaxPictures = 1024;
    static constexpr std::size_t kMaxTiles = 16384;
    // Output pixels of empty border around a picture's rectangle, per canvas
    // pixel of scale: outlines may reach a little beyond the rectangle.
    static constexpr float kMargin = 6.0f;

    enum class Look : std::uint8_t { Empty, Opaque, Mixed };

    // A rectangle within a tile.
    struct TileRect {
        std::uint8_t x = 0;
        std::uint8_t y = 0;
        std::uint8_t w = 0;
        std::uint8_t h = 0;
        PixelRect at(int left, int top) const { return {left + x, top + y, w, h}; }
        bool operator==(const TileRect&) const = default;
    };

    struct Tile {
        Look look = Look::Empty;
        std::uint8_t page = 0;
        std::uint16_t slot = 0;
        std::uint32_t lastUsed = 0;
        // The pixels that hold anything, and the widest band of rows of them
        // that is opaque all across (it hides what is behind).
        TileRect content;
        TileRect solid;
    };

    struct Key {
        KeptPicture::Key picture;
        // Output pixels per unit of the picture's coordinates (negative: mirrored).
        float scaleX = 0.0f;
        float scaleY = 0.0f;
        Rect area;
        bool operator==(const Key&) const = default;
    };

    struct Picture {
        std::uint32_t serial = 0;  // names its tiles
        // In output pixels, the margin included.
        int width = 0;
        int height = 0;
        int cols = 0;
        int rows = 0;
        // The picture's top left, from where the origin of its coordinates lands.
        float originX = 0.0f;
        float originY = 0.0f;
        // Canvas pixels per unit, as the painter's transform gives them.
        float canvasScaleX = 0.0f;
        float canvasScaleY = 0.0f;
        std::uint32_t lastUsed = 0;
        // A picture is kept from the second frame that asks for it on: what
        // changes every frame (a growing ring, a button that swells) is
        // never asked for twice, and stays painted.
        std::uint32_t firstAsked = 0;
        bool kept = false;
    };

    explicit PictureCache(SDL_Renderer* renderer);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture drawn at the viewport's scale with the transform's scale
    // (`canvasScale`, canvas pixels per unit). Null when it would be too
    // large, when there is no room, or in the first frame that asks for it.
    // Good until the next forgetUnused.
    Picture* picture(const KeptPicture::Key& key, Rect area, Vec2 canvasScale,
                     const CanvasViewport& viewport, std::uint32_t frame);
    // Makes the tiles of `tiles` (tile columns and rows) that are not made
    // yet, painting them with `source`. False when there was no room.
    bool makeTiles(Picture& picture, PixelRect tiles, const KeptPicture::Source& source,
                   const CanvasViewport& viewport);
    // A made tile; null when it is not made.
    Tile* tile(const Picture& picture, int col, int row);

    SDL_Texture* page(int index) const { return pages_[static_cast<std::size_t>(index)].texture; }
    // Where a tile's place lies in its texture.
    static PixelRect slotRect(int slot);

    // Gives back the places of tiles not laid down for a while.
    void forgetUnused(std::uint32_t frame);
    // Drops every picture (after a resize or the loss of the textures).
    void clear();

    std::int64_t tilesMade() const { return tilesMade_; }
    std::size_t pictureCount() const { return pictures_.size(); }
    std::size_t tileCount() const { return tiles_.size(); }
    int pageCount() const { return static_cast<int>(pages_.size()); }

  private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    // A tile by its picture's serial, column and row.
    struct TileHash {
        std::size_t operator()(std::uint64_t k) const;
    };
    static std::uint64_t tileKey(const Picture& p, int col, int row);
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<int> freeSlots;
    };

    bool ensureScratch(int size);
    // Paints the part [x, x+w) x [y, y+h) of the picture into the scratch surface.
    void paintChunk(const Picture& picture, PixelRect part, const KeptPicture::Source& source,
                    const CanvasViewport& viewport);
    // Takes the tile at (col, row) of the chunk just painted at `part`.
    bool takeTile(Picture& picture, int col, int row, PixelRect part);
    // The widest band of rows across `content` of the tile just read that is opaque.
    TileRect solidBand(const TileRect& content) const;
    bool freeSlot(int& page, int& slot);
    void release(const Tile& tile);

    SDL_Renderer* renderer_;
    FixedHashMap<Key, Picture, KeyHash> pictures_{kMaxPictures};
    FixedHashMap<std::uint64_t, Tile, TileHash> tiles_{kMaxTiles};
    std::uint32_t nextSerial_ = 1;
    std::vector<Page> pages_;
    // Where pictures are painted: SDL's software renderer over a surface.
    SDL_Surface* scratch_ = nullptr;
    SDL_Renderer* scratchRenderer_ = nullptr;
    std::unique_ptr<SdlPainter> scratchPainter_;
    int scratchSize_ = 0;
    std::vector<std::uint32_t> tilePixels_;
    std::int64_t tilesMade_ = 0;
    std::uint32_t lastSweep_ = 0;
};

}  // namespace engine
