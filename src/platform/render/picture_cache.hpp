// Pictures that stay the same from frame to frame, drawn once and kept as
// tiles of 64 x 64 output pixels in a few textures of the renderer, so that
// a frame lays tiles down instead of drawing the shapes again.
//
// A picture is drawn by SDL's software renderer into memory, whatever the
// renderer of the window, in chunks as its tiles are first needed; so each
// tile is known to be empty (and is dropped), opaque (and hides what lies
// behind it) or neither. Shapes drawn over a transparent picture come out
// with their colour multiplied by their coverage; the tiles take it out
// again, so that laying a tile down blends as drawing its shapes would.
//
// What a tile costs is kept small:
// - an opaque tile whose every row is of one colour (a sky's gradient, a
//   plain panel) keeps one column of pixels, stretched across the tile when
//   it is laid; identical columns are kept once;
// - opaque tiles sit in textures of the output's own pixel format, so that
//   laying them is a plain copy on the software renderer, and the tiles of
//   a row of a picture sit side by side, so that a row of them goes down as
//   one copy;
// - the textures together stay within a budget: when it is reached, the
//   tiles laid down longest ago (those far behind the camera) give their
//   place to the new ones, and tiles not laid down for a few seconds give it
//   back anyway;
// - a tile that opaque tiles in front of it have hidden for a second (the
//   sky behind the hills, the hills behind the ground) gives its place back,
//   and is made again only when something of it would show.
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
    // tiles' texture coordinates exact. A picture's tiles in few textures go
    // down in few calls.
    static constexpr int kPageSize = 1024;
    static constexpr int kTilesPerRow = kPageSize / kTile;
    static constexpr int kSlotsPerPage = kTilesPerRow * kTilesPerRow;
    // Pictures are painted in chunks of at most this many tiles a side.
    static constexpr int kChunkTiles = 4;
    // A texture of columns holds 512 columns of a tile's height.
    static constexpr int kColumnsPerPage = 512;
    // Frames a tile stays after it was last laid down.
    static constexpr std::uint32_t kKeepFrames = 240;
    // Frames a tile laid down stays when nothing of it shows.
    static constexpr std::uint32_t kHiddenFrames = 60;
    // Bytes the textures may take together when the canvas is drawn at its
    // own size (1280 x 720 output pixels): two textures of tiles and the
    // columns; as many times more as a larger output has pixels. A level's
    // tiles in view take about three quarters of it.
    static constexpr std::int64_t kBudgetBytes = std::int64_t{10} << 20;
    // How many pictures and tiles the cache can know of at once (the tiles
    // and columns for a canvas at its own size, as many times more as the budget).
    static constexpr std::size_t kMaxPictures = 1024;
    static constexpr std::size_t kMaxTiles = 4096;
    static constexpr std::size_t kMaxColumns = 2048;
    // Output pixels of empty border around a picture's rectangle, per canvas
    // pixel of scale: outlines may reach a little beyond the rectangle.
    static constexpr float kMargin = 6.0f;

    // Column: the tile is opaque and every row of it is of one colour.
    enum class Look : std::uint8_t { Empty, Column, Opaque, Mixed };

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
        // Its place in the page: a tile's slot, or a column's.
        std::uint16_t slot = 0;
        // Hidden behind opaque tiles in front of it for a while, it gave its
        // place back: what it held is known, its pixels are not.
        bool released = false;
        std::uint32_t lastUsed = 0;
        // The last frame in which anything of it showed.
        std::uint32_t lastShown = 0;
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
        // The pages its last opaque and mixed tiles went to.
        std::uint8_t lastPage[2] = {255, 255};
    };

    // `plainFormat`: the pixel format of the output the tiles are laid on
    // (an SDL_PixelFormatEnum); opaque tiles are kept in it. 0: as the others.
    // `readable`: the renderer is SDL's software renderer, whose textures
    // are pictures in memory that the painter may read the tiles from.
    PictureCache(SDL_Renderer* renderer, std::uint32_t plainFormat, bool readable);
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
                   const CanvasViewport& viewport, std::uint32_t frame);
    // A made tile; null when it is not made.
    Tile* tile(const Picture& picture, int col, int row);
    // The same by its key, as tileKey gives it.
    Tile* tile(std::uint64_t key) { return tiles_.find(key); }
    static std::uint64_t tileKey(const Picture& p, int col, int row);
    // A released tile found showing: it is made again when next asked for.
    void remake(std::uint64_t key);

    // The texture a tile lies in, and where in it: a tile's whole place, or
    // its column (one pixel wide).
    SDL_Texture* page(const Tile& tile) const { return pages_[tile.page].texture; }
    // A readable cache's tile's pixels, at the top left of its place.
    const std::uint32_t* pixelsOf(const Tile& tile) const;
    // Pixels from one row of a page to the next.
    int pitchOf(const Tile& tile) const { return pages_[tile.page].pitch; }
    PixelRect placeOf(const Tile& tile) const;
    int pageWidth(const Tile& tile) const {
        return tile.look == Look::Column ? kColumnsPerPage : kPageSize;
    }
    int pageHeight(const Tile& tile) const { return tile.look == Look::Column ? kTile : kPageSize; }

    // Gives back the places of tiles not laid down for a while.
    void forgetUnused(std::uint32_t frame);
    // Drops every picture (after a resize or the loss of the textures).
    void clear();
    // Drops every picture, and sizes the budget for a canvas drawn at `scale`
    // output pixels per canvas pixel.
    void startOver(float scale);

    std::int64_t tilesMade() const { return tilesMade_; }
    std::size_t pictureCount() const { return pictures_.size(); }
    std::size_t tileCount() const { return tiles_.size(); }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // What the textures take now, and may take.
    std::int64_t bytes() const { return bytes_; }
    std::int64_t budgetBytes() const { return budget_; }

  private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    // A tile by its picture's serial, column and row.
    struct TileHash {
        std::size_t operator()(std::uint64_t k) const;
    };
    // Columns: the columns of opaque tiles of one colour a row.
    enum class PageKind : std::uint8_t { Opaque, Mixed, Columns };
    struct Page {
        SDL_Texture* texture = nullptr;
        PageKind kind = PageKind::Mixed;
        // A readable cache's pixels.
        const std::uint32_t* pixels = nullptr;
        int pitch = 0;
        // Tile pages: a bit a free slot, a word a row of slots.
        std::uint16_t freeRows[kTilesPerRow] = {};
        // Column pages: how many tiles use each column (0: free), and its pixels.
        std::vector<std::uint16_t> uses;
        std::vector<std::uint32_t> columns;
        int used = 0;
        std::int64_t bytes = 0;
    };
    // A kept column by the hash of its pixels.
    struct ColumnRef {
        std::uint8_t page = 0;
        std::uint16_t slot = 0;
    };
    struct ColumnHash {
        std::size_t operator()(std::uint64_t k) const { return static_cast<std::size_t>(k); }
    };

    bool ensureScratch(int size);
    // Paints the part [x, x+w) x [y, y+h) of the picture into the scratch surface.
    void paintChunk(const Picture& picture, PixelRect part, const KeptPicture::Source& source,
                    const CanvasViewport& viewport);
    // Takes the tiles of columns [col0, col1) of `row` from the chunk just
    // painted at `part`; the opaque and the mixed ones of a run side by side.
    bool takeRow(Picture& picture, int row, int col0, int col1, PixelRect part,
                 std::uint32_t frame);
    // Reads the tile at (col, row) of the chunk into `pixels`; its look and rectangles.
    Tile readTile(const Picture& picture, int col, int row, PixelRect part, std::uint32_t* pixels);
    bool keepColumn(Tile& tile, const std::uint32_t* pixels, std::uint32_t frame);
    // The widest band of rows across `content` of `pixels` that is opaque.
    static TileRect solidBand(const std::uint32_t* pixels, const TileRect& content);
    // `count` free slots side by side in a page of that kind (fewer when no
    // row has so many free), looked for first in `page`: the page, the first
    // slot, and how many.
    bool freeRun(PageKind kind, int count, std::uint32_t frame, int& page, int& slot, int& got);
    int addPage(PageKind kind, std::uint32_t frame);
    // Gives back the places of tiles not laid down in the last `frames` frames.
    void evictOlderThan(std::uint32_t frames, std::uint32_t frame);
    void releaseHidden(std::uint32_t frame);
    void release(const Tile& tile);
    void dropEmptyPages();

    SDL_Renderer* renderer_;
    std::uint32_t plainFormat_;
    bool readable_;
    std::int64_t budget_ = kBudgetBytes;
    std::size_t tableTimes_ = 1;
    std::int64_t bytes_ = 0;
    FixedHashMap<Key, Picture, KeyHash> pictures_{kMaxPictures};
    FixedHashMap<std::uint64_t, Tile, TileHash> tiles_{kMaxTiles};
    FixedHashMap<std::uint64_t, ColumnRef, ColumnHash> columns_{kMaxColumns};
    std::uint32_t nextSerial_ = 1;
    std::vector<Page> pages_;
    // Where pictures are painted: SDL's software renderer over a surface.
    SDL_Surface* scratch_ = nullptr;
    SDL_Renderer* scratchRenderer_ = nullptr;
    std::unique_ptr<SdlPainter> scratchPainter_;
    int scratchSize_ = 0;
    // A row of a chunk's tiles as read, and one tile's worth for a page.
    std::vector<std::uint32_t> rowPixels_;
    std::vector<Tile> rowTiles_;
    std::int64_t tilesMade_ = 0;
    std::uint32_t lastSweep_ = 0;
};

}  // namespace engine
