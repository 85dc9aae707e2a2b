/*
 * Keeps drawn pictures as square tiles in shared textures, so that they can be laid down again
 * without being painted. picture() turns a key into a kept picture from the second frame it is
 * asked for; makeTiles() then paints the missing tiles on a software scratch surface, readTile()
 * sorts them by look, and takeRow() copies them into texture pages. freeRun() and keepColumn()
 * take places in the pages and release() gives them back, so tile table, use counts and free bits
 * agree. The frame numbers kept in tiles and pictures decide what goes when the budget or the tile
 * table is full.
 */
#include "platform/render/picture_cache.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/sdl_painter.hpp"
#include "platform/storage/log.hpp"

namespace engine {

namespace {

// Beyond this a picture is painted every frame instead (a stretch of ground
// thousands of units long is made tile by tile as it comes into view).
constexpr int kMaxSide = 1 << 17;
// How often the unused tiles are looked for, in frames.
constexpr std::uint32_t kSweepEvery = 30;
// A tile laid down in the last frames is not pushed out for a new one: the
// frame may still lay it (and its place) down.
constexpr std::uint32_t kNewest = 2;

// The old value of h goes into the new one through the shifts, so the order of calls counts: the
// same numbers in other fields give another hash.
void mix(std::size_t& h, std::size_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

// Goes by the float's bits, not a rounded value, so scales that differ in the last bit still hash
// apart. The memcpy is the defined way to read a float as an integer.
void mix(std::size_t& h, float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    mix(h, static_cast<std::size_t>(bits));
}

// SDL's software blending takes 1/256 for 1/255: a shape blended over an
// opaque pixel leaves it at 254, two at 253. Such pixels are opaque, and
// their colour is the blend itself, as the window would have it.
constexpr std::uint32_t kNearlyOpaque = 248;

// A colour multiplied by its coverage, as drawing over a transparent picture
// leaves it, back to the colour itself.
std::uint32_t unmultiplied(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 0) {
        return 0;
    }
    // Tested before the division: a pixel at 254 becomes 255 with its colour untouched, and
    // solidBand(), which asks for exactly 255, then counts it as solid.
    if (a >= kNearlyOpaque) {
        return argb | 0xFF000000u;
    }
    // Half of alpha is added to round to the nearest. With a = 128, a channel of 64 gives (16320 +
    // 64) / 128 = 128; a channel of 130 would give 259 and is capped at 255, or it would spill
    // into the next channel.
    auto channel = [a](std::uint32_t c) {
        return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
    };
    return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
           channel(argb & 0xFF);
}

// The chunk painted at once, in tiles a side: large enough that a picture
// takes few passes, small enough that the chunk stays within what painters
// that draw only what can be seen take as the canvas.
int chunkTiles(const CanvasViewport& viewport) {
    // At a viewport scale of 2 the second limit is 1280 pixels; the smaller of the two counts.
    const float pixels =
        std::min(static_cast<float>(PictureCache::kChunkTiles * PictureCache::kTile),
                 640.0f * viewport.scale);
    // The result stays from 1 to kChunkTiles: a step of 0 would keep the loops of makeTiles() from
    // moving on, and a larger one would run past the row buffers made in the constructor.
    return std::max(1, static_cast<int>(pixels) / PictureCache::kTile);
}

std::uint64_t columnHash(const std::uint32_t* column) {
    // FNV-1a over the column's pixels, a word at a time, stirred at the end.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (int i = 0; i < PictureCache::kTile; ++i) {
        h = (h ^ column[i]) * 0x100000001b3ull;
    }
    // Multiplying carries a difference between two columns only towards the higher bits; this
    // brings it back down to the lower ones.
    h ^= h >> 29;
    return h;
}

}  // namespace

// The source is hashed by its address, together with its values, both scales and the area, so a
// change of zoom leads to another entry.
std::size_t PictureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.picture.source);
    for (float v : k.picture.values) {
        mix(h, v);
    }
    mix(h, k.scaleX);
    mix(h, k.scaleY);
    mix(h, k.area.x);
    mix(h, k.area.y);
    mix(h, k.area.w);
    mix(h, k.area.h);
    return h;
}

std::size_t PictureCache::TileHash::operator()(std::uint64_t k) const {
    // The serial's bits folded in with the column's and the row's.
    return static_cast<std::size_t>(k ^ (k >> 29));
}

// Serial, column and row sit side by side: serial 3, column 2, row 1 gives 0x0000000300020001.
// Column and row have 16 bits each, which the kMaxSide check in picture() keeps sufficient for
// tiles at least 2 pixels wide.
std::uint64_t PictureCache::tileKey(const Picture& p, int col, int row) {
    return (std::uint64_t{p.serial} << 32) | (static_cast<std::uint64_t>(col) << 16) |
           static_cast<std::uint64_t>(row);
}

// Opaque and column pages use plainFormat, with 0 standing for ARGB8888. Pixels are uploaded to
// them as 32-bit ARGB words without conversion, so the format has to hold its colours in the same
// places.
PictureCache::PictureCache(SDL_Renderer* renderer, std::uint32_t plainFormat, bool readable)
    : renderer_(renderer),
      plainFormat_(plainFormat != 0 ? plainFormat : std::uint32_t{SDL_PIXELFORMAT_ARGB8888}),
      readable_(readable) {
    // Room for one row of tiles across the widest chunk; takeRow() indexes both buffers by the
    // distance from its first column.
    rowPixels_.resize(static_cast<std::size_t>(kChunkTiles) * kTile * kTile);
    rowTiles_.resize(kChunkTiles);
    pages_.reserve(64);
}

// The scratch objects go in the reverse order of their making, since the painter draws through the
// renderer and the renderer into the surface. renderer_ is not destroyed here and must still be
// alive, because clear() destroys textures made with it.
PictureCache::~PictureCache() {
    clear();
    scratchPainter_.reset();
    if (scratchRenderer_ != nullptr) {
        SDL_DestroyRenderer(scratchRenderer_);
    }
    if (scratch_ != nullptr) {
        SDL_FreeSurface(scratch_);
    }
}

// Needs a cache made with readable set, as the page's pixel pointer is null otherwise, and a tile
// that still holds its place.
const std::uint32_t* PictureCache::pixelsOf(const Tile& tile) const {
    const Page& p = pages_[tile.page];
    const PixelRect at = placeOf(tile);
    return p.pixels + static_cast<std::ptrdiff_t>(at.y) * p.pitch + at.x;
}

PixelRect PictureCache::placeOf(const Tile& tile) const {
    // A column's slot is its x position in a page one tile high; the other looks number their
    // slots row by row across a square page.
    if (tile.look == Look::Column) {
        return {tile.slot, 0, 1, kTile};
    }
    return {(tile.slot % kTilesPerRow) * kTile, (tile.slot / kTilesPerRow) * kTile, kTile, kTile};
}

// Returns null while the picture should be painted directly. The first request just records the
// key, and a request in a later frame fixes size, origin and serial, so a picture seen in a single
// frame costs no tiles.
PictureCache::Picture* PictureCache::picture(const KeptPicture::Key& key, Rect area,
                                             Vec2 canvasScale, const CanvasViewport& viewport,
                                             std::uint32_t frame) {
    const float scaleX = canvasScale.x * viewport.scale;
    const float scaleY = canvasScale.y * viewport.scale;
    const Key full{key, scaleX, scaleY, area};
    Picture* known = pictures_.find(full);
    if (known == nullptr) {
        // The insert may find no room; the picture then stays unknown and is painted directly, and
        // the next request tries again.
        if (Picture* asked = pictures_.insert(full)) {
            asked->firstAsked = frame;
            asked->lastUsed = frame;
        }
        return nullptr;
    }
    Picture& p = *known;
    p.lastUsed = frame;
    if (p.kept) {
        return &p;
    }
    // Several requests within the first frame count as one.
    if (frame == p.firstAsked) {
        return nullptr;
    }
    // A negative scale mirrors the picture and swaps its edges, so the lower and upper edges are
    // sorted out here. With scale -2, x 0 and width 10 they are -20 and 0.
    const float x0 = std::min(scaleX * area.x, scaleX * (area.x + area.w));
    const float x1 = std::max(scaleX * area.x, scaleX * (area.x + area.w));
    const float y0 = std::min(scaleY * area.y, scaleY * (area.y + area.h));
    const float y1 = std::max(scaleY * area.y, scaleY * (area.y + area.h));
    const float margin = std::max(2.0f, std::ceil(kMargin * viewport.scale));
    // The margin goes on both sides: 20 pixels of picture with a margin of 2 make a width of 24,
    // and the origin moves back by the same 2.
    const float w = std::ceil(x1 - x0) + 2.0f * margin;
    const float h = std::ceil(y1 - y0) + 2.0f * margin;
    // Written as a negated test so that a NaN size fails it too, before the casts to int below.
    if (!(w >= 1.0f && h >= 1.0f && w <= kMaxSide && h <= kMaxSide)) {
        return nullptr;
    }
    // The serial is given at the moment the picture becomes kept, and it ties the tiles to this
    // entry: if the key is dropped and comes back later, tiles left from before do not match.
    p.serial = nextSerial_++;
    p.width = static_cast<int>(w);
    p.height = static_cast<int>(h);
    p.cols = (p.width + kTile - 1) / kTile;
    p.rows = (p.height + kTile - 1) / kTile;
    p.originX = x0 - margin;
    p.originY = y0 - margin;
    // Kept apart from the viewport's scale, which paintChunk() passes to the painter separately.
    p.canvasScaleX = canvasScale.x;
    p.canvasScaleY = canvasScale.y;
    p.kept = true;
    return &p;
}

// Null means the tile has not been made or has been evicted. A tile whose place was given back is
// still found, with released set.
PictureCache::Tile* PictureCache::tile(const Picture& picture, int col, int row) {
    return tiles_.find(tileKey(picture, col, row));
}

// Removes just the entry of a released tile, so that makeTiles() sees it as missing and paints it
// again. It has no place left to give back.
void PictureCache::remake(std::uint64_t key) {
    if (const Tile* t = tiles_.find(key); t != nullptr && t->released) {
        tiles_.erase(key);
    }
}

// Makes the missing tiles of a range given in tile units. On false the range may be partly done;
// tiles placed before the failure stay in the table and are not painted again next time.
bool PictureCache::makeTiles(Picture& picture, PixelRect tiles, const KeptPicture::Source& source,
                             const CanvasViewport& viewport, std::uint32_t frame) {
    // The tiles there are count as laid down now, so that making room for
    // the others does not give their places away.
    for (int row = tiles.y; row < tiles.bottom(); ++row) {
        for (int col = tiles.x; col < tiles.right(); ++col) {
            if (Tile* t = tile(picture, col, row)) {
                t->lastUsed = frame;
            }
        }
    }
    const int step = chunkTiles(viewport);
    for (int rowStart = tiles.y; rowStart < tiles.bottom(); rowStart += step) {
        for (int colStart = tiles.x; colStart < tiles.right(); colStart += step) {
            // Only the tiles not made yet are painted: as a picture slides
            // into view, a column of tiles at a time.
            int col0 = tiles.right();
            // The bounds start inside out, so the first missing tile sets all four, and a chunk
            // with nothing missing still has col0 at or beyond col1.
            int col1 = colStart;
            int row0 = tiles.bottom();
            int row1 = rowStart;
            for (int row = rowStart; row < std::min(rowStart + step, tiles.bottom()); ++row) {
                for (int col = colStart; col < std::min(colStart + step, tiles.right()); ++col) {
                    if (tile(picture, col, row) == nullptr) {
                        col0 = std::min(col0, col);
                        col1 = std::max(col1, col + 1);
                        row0 = std::min(row0, row);
                        row1 = std::max(row1, row + 1);
                    }
                }
            }
            if (col0 >= col1) {
                continue;
            }
            // The missing tiles' bounding box in pixels, cut at the picture's right and bottom
            // edge. It may take in tiles that exist already; takeRow() passes over those.
            PixelRect part{col0 * kTile, row0 * kTile,
                           std::min((col1 - col0) * kTile, picture.width - col0 * kTile),
                           std::min((row1 - row0) * kTile, picture.height - row0 * kTile)};
            // Sized for a whole chunk and not for this part, so that the surface is reused until
            // the viewport's scale changes the step.
            if (!ensureScratch(step * kTile)) {
                return false;
            }
            paintChunk(picture, part, source, viewport);
            for (int row = row0; row < row1; ++row) {
                if (!takeRow(picture, row, col0, col1, part, frame)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool PictureCache::ensureScratch(int size) {
    // After a failure scratch_ is null, so the next call tries again even for the same size.
    if (scratch_ != nullptr && scratchSize_ == size) {
        return true;
    }
    // The painter has to go before the renderer it draws with, and that one before its surface.
    scratchPainter_.reset();
    if (scratchRenderer_ != nullptr) {
        SDL_DestroyRenderer(scratchRenderer_);
        scratchRenderer_ = nullptr;
    }
    if (scratch_ != nullptr) {
        SDL_FreeSurface(scratch_);
    }
    scratchSize_ = size;
    scratch_ = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scratch_ != nullptr) {
        scratchRenderer_ = SDL_CreateSoftwareRenderer(scratch_);
    }
    if (scratchRenderer_ == nullptr) {
        Log::warning(std::string("no room to keep pictures, they are drawn every frame: ") +
                     SDL_GetError());
        if (scratch_ != nullptr) {
            SDL_FreeSurface(scratch_);
            scratch_ = nullptr;
        }
        return false;
    }
    scratchPainter_ = std::make_unique<SdlPainter>(scratchRenderer_, false);
    return true;
}

// Paints the whole source shifted so that the part's corner lands on the scratch surface's corner;
// what falls outside the part is of no use to the tiles.
void PictureCache::paintChunk(const Picture& picture, PixelRect part,
                              const KeptPicture::Source& source, const CanvasViewport& viewport) {
    SDL_SetRenderDrawBlendMode(scratchRenderer_, SDL_BLENDMODE_NONE);
    // Alpha 0 marks a pixel nothing was drawn on; readTile() finds a tile's content by it, so
    // remains of the last chunk must not survive.
    SDL_SetRenderDrawColor(scratchRenderer_, 0, 0, 0, 0);
    SDL_RenderClear(scratchRenderer_);
    SDL_SetRenderDrawBlendMode(scratchRenderer_, SDL_BLENDMODE_BLEND);
    CanvasViewport chunk;
    chunk.scale = viewport.scale;
    chunk.width = static_cast<float>(part.w);
    chunk.height = static_cast<float>(part.h);
    scratchPainter_->setViewport(chunk);
    // The picture's coordinates to the chunk, in the canvas pixels of the scale.
    Affine frame;
    frame.a = picture.canvasScaleX;
    frame.d = picture.canvasScaleY;
    // Origin and part are in scaled pixels while the painter's shift is in canvas units, hence the
    // division: an origin of -6 at scale 2, in the first chunk, gives a shift of 3.
    frame.tx = (-picture.originX - static_cast<float>(part.x)) / viewport.scale;
    frame.ty = (-picture.originY - static_cast<float>(part.y)) / viewport.scale;
    scratchPainter_->push(frame);
    source.paint(*scratchPainter_);
    scratchPainter_->pop();
    // First the painter's own pending work, then SDL's queued commands: readTile() reads the
    // surface's memory directly and would miss anything still waiting.
    scratchPainter_->flush();
    SDL_RenderFlush(scratchRenderer_);
}

// Copies one tile from the scratch surface with its colours restored, and works out its content
// box, solid band and look. It takes no place in a page; takeRow() does that.
PictureCache::Tile PictureCache::readTile(const Picture& picture, int col, int row, PixelRect part,
                                          std::uint32_t* pixels) {
    const int x = col * kTile;
    const int y = row * kTile;
    const int w = std::min(kTile, picture.width - x);
    const int h = std::min(kTile, picture.height - y);
    // A tile at the picture's right or bottom edge fills just part of its square; the rest must
    // not keep pixels of the tile read into this buffer before.
    std::fill(pixels, pixels + kTile * kTile, 0u);
    int minX = kTile;
    int minY = kTile;
    int maxX = -1;
    int maxY = -1;
    bool rowsUniform = true;
    for (int j = 0; j < h; ++j) {
        // The surface starts at the part's corner, not the picture's, so the part's offset is
        // taken off. The pitch is in bytes, hence the step through a byte pointer.
        const auto* from = reinterpret_cast<const std::uint32_t*>(
                               static_cast<const std::uint8_t*>(scratch_->pixels) +
                               static_cast<std::ptrdiff_t>(y - part.y + j) * scratch_->pitch) +
                           (x - part.x);
        std::uint32_t* to = pixels + static_cast<std::ptrdiff_t>(j) * kTile;
        for (int i = 0; i < w; ++i) {
            if ((from[i] >> 24) != 0) {
                minX = std::min(minX, i);
                maxX = std::max(maxX, i);
                minY = std::min(minY, j);
                maxY = std::max(maxY, j);
            }
            to[i] = unmultiplied(from[i]);
            // A single row with two different colours rules out keeping the tile as a column.
            rowsUniform = rowsUniform && to[i] == to[0];
        }
    }
    Tile made;
    // Nothing was drawn here, so the tile goes back with its defaults and no content box.
    if (maxX < 0) {
        return made;
    }
    auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
    made.content = {byte(minX), byte(minY), byte(maxX - minX + 1), byte(maxY - minY + 1)};
    made.solid = solidBand(pixels, made.content);
    // Opaque means solid over the content box, which may be smaller than the tile.
    const bool opaque = made.solid == made.content;
    // Only opaque tiles keep a column: stretching one with blending costs
    // the software renderer three times what blending a whole tile does.
    if (rowsUniform && opaque) {
        made.look = Look::Column;
    } else {
        made.look = opaque ? Look::Opaque : Look::Mixed;
    }
    return made;
}

// Works in two passes: all missing tiles of the row are read first, so that neighbours of the same
// look are known and can be placed side by side.
bool PictureCache::takeRow(Picture& picture, int row, int col0, int col1, PixelRect part,
                           std::uint32_t frame) {
    // Room for the whole row is secured up front, because the inserts below are used without a
    // null check. Later evictions can only add room.
    if (tiles_.size() + static_cast<std::size_t>(col1 - col0) > tiles_.capacity()) {
        evictOlderThan(kNewest, frame);
        if (tiles_.size() + static_cast<std::size_t>(col1 - col0) > tiles_.capacity()) {
            return false;
        }
    }
    SDL_LockSurface(scratch_);
    for (int col = col0; col < col1; ++col) {
        const int i = col - col0;
        // Tiles already there get an empty stand-by entry. They cannot be evicted before the
        // second pass reaches them, as makeTiles() marked them used in this frame.
        rowTiles_[static_cast<std::size_t>(i)] =
            tile(picture, col, row) != nullptr
                ? Tile{}
                : readTile(picture, col, row, part,
                           rowPixels_.data() + static_cast<std::ptrdiff_t>(i) * kTile * kTile);
    }
    SDL_UnlockSurface(scratch_);
    auto pixelsOf = [this, col0](int col) {
        return rowPixels_.data() + static_cast<std::ptrdiff_t>(col - col0) * kTile * kTile;
    };
    for (int col = col0; col < col1;) {
        if (tile(picture, col, row) != nullptr) {
            ++col;
            continue;
        }
        Tile made = rowTiles_[static_cast<std::size_t>(col - col0)];
        made.lastUsed = frame;
        made.lastShown = frame;
        // These looks need no slot in a square page: an empty tile is just its entry, and a column
        // tile shares one strip.
        if (made.look == Look::Empty || made.look == Look::Column) {
            if (made.look == Look::Column && !keepColumn(made, pixelsOf(col), frame)) {
                return false;
            }
            *tiles_.insert(tileKey(picture, col, row)) = made;
            ++tilesMade_;
            ++col;
            continue;
        }
        // The tiles of the same look that follow it go into the places beside its own.
        int run = 1;
        while (col + run < col1 && tile(picture, col + run, row) == nullptr &&
               rowTiles_[static_cast<std::size_t>(col + run - col0)].look == made.look) {
            ++run;
        }
        const PageKind kind = made.look == Look::Opaque ? PageKind::Opaque : PageKind::Mixed;
        int page = -1;
        int slot = -1;
        int got = 0;
        // Near its other tiles, so that the picture goes down in few calls.
        std::uint8_t& near = picture.lastPage[made.look == Look::Opaque ? 0 : 1];
        // freeRun() takes this as the page to try first and replaces it with the page it chose,
        // which is remembered for the next run.
        page = near;
        if (!freeRun(kind, run, frame, page, slot, got)) {
            return false;
        }
        near = static_cast<std::uint8_t>(page);
        // freeRun() may give fewer places than asked. With a run of 5 and 3 places, three tiles
        // are placed here and the outer loop asks again for the other two.
        for (int k = 0; k < got; ++k, ++col) {
            Tile t = rowTiles_[static_cast<std::size_t>(col - col0)];
            t.lastUsed = frame;
            t.lastShown = frame;
            t.page = static_cast<std::uint8_t>(page);
            t.slot = static_cast<std::uint16_t>(slot + k);
            const PixelRect at = placeOf(t);
            // Edge tiles upload just their part inside the picture; the pitch still steps by a
            // full tile, as the buffer is laid out that way.
            const int w = std::min(kTile, picture.width - col * kTile);
            const int h = std::min(kTile, picture.height - row * kTile);
            SDL_Rect dst{at.x, at.y, w, h};
            SDL_UpdateTexture(pages_[static_cast<std::size_t>(page)].texture, &dst, pixelsOf(col),
                              kTile * static_cast<int>(sizeof(std::uint32_t)));
            *tiles_.insert(tileKey(picture, col, row)) = t;
            ++tilesMade_;
        }
    }
    return true;
}

// One column of the tile's rows, kept once however many tiles show it.
bool PictureCache::keepColumn(Tile& tile, const std::uint32_t* pixels, std::uint32_t frame) {
    std::uint32_t column[kTile] = {};
    for (int j = 0; j < kTile; ++j) {
        // The first pixel stands for its whole row, which holds because readTile() gives the
        // column look to tiles with uniform rows alone.
        column[j] = pixels[static_cast<std::ptrdiff_t>(j) * kTile];
    }
    const PageKind kind = PageKind::Columns;
    const std::uint64_t hash = columnHash(column) ^ static_cast<std::uint64_t>(kind);
    const ColumnRef* known = columns_.find(hash);
    if (known != nullptr) {
        Page& p = pages_[known->page];
        // An equal hash is not enough: the slot must be in use and its pixels must match, or the
        // tile would show another column.
        if (p.uses[known->slot] > 0 &&
            std::equal(column, column + kTile,
                       p.columns.begin() + static_cast<std::ptrdiff_t>(known->slot) * kTile)) {
            tile.page = known->page;
            tile.slot = known->slot;
            ++p.uses[known->slot];
            return true;
        }
    }
    auto withRoom = [&] {
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (pages_[i].texture != nullptr && pages_[i].kind == kind &&
                pages_[i].used < kColumnsPerPage) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    int page = withRoom();
    if (page < 0) {
        page = addPage(kind, frame);
    }
    // Even when no page could be added, the attempt may have evicted tiles and so freed a column
    // in an existing page.
    if (page < 0 && (page = withRoom()) < 0) {
        return false;
    }
    Page& p = pages_[static_cast<std::size_t>(page)];
    // A free slot exists, since the page is new or has fewer than kColumnsPerPage columns in use.
    // used counts distinct columns, while uses counts the tiles sharing each one.
    const auto free = std::find(p.uses.begin(), p.uses.end(), std::uint16_t{0});
    const int slot = static_cast<int>(free - p.uses.begin());
    *free = 1;
    ++p.used;
    std::copy(column, column + kTile,
              p.columns.begin() + static_cast<std::ptrdiff_t>(slot) * kTile);
    SDL_Rect dst{slot, 0, 1, kTile};
    // The strip is one pixel wide, so its pitch is a single pixel.
    SDL_UpdateTexture(p.texture, &dst, column, static_cast<int>(sizeof(std::uint32_t)));
    // Another column of the same hash (there is next to no chance of it) is
    // just not shared.
    if (known == nullptr) {
        if (ColumnRef* ref = columns_.insert(hash)) {
            *ref = ColumnRef{static_cast<std::uint8_t>(page), static_cast<std::uint16_t>(slot)};
        }
    }
    tile.page = static_cast<std::uint8_t>(page);
    tile.slot = static_cast<std::uint16_t>(slot);
    return true;
}

// Finds the longest run of rows that are fully opaque across the content's width. With rows 2 to 6
// and a gap in row 4, rows 2 to 3 and 5 to 6 tie and the upper pair wins, as a later run must be
// longer.
PictureCache::TileRect PictureCache::solidBand(const std::uint32_t* pixels,
                                               const TileRect& content) {
    const int left = content.x;
    const int right = content.x + content.w;
    const int bottom = content.y + content.h;
    int bestStart = 0;
    int bestRows = 0;
    int start = content.y;
    for (int j = content.y; j <= bottom; ++j) {
        // The row just past the content counts as not opaque, which closes a band reaching the
        // bottom. Its pixels are not read.
        bool opaque = j < bottom;
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(j) * kTile;
        for (int i = left; opaque && i < right; ++i) {
            opaque = (row[i] >> 24) == 255;
        }
        if (!opaque) {
            if (j - start > bestRows) {
                bestStart = start;
                bestRows = j - start;
            }
            start = j + 1;
        }
    }
    return bestRows > 0 ? TileRect{content.x, static_cast<std::uint8_t>(bestStart), content.w,
                                   static_cast<std::uint8_t>(bestRows)}
                        : TileRect{};
}

// Takes up to count neighbouring slots and reports how many in got, from 1 to kTilesPerRow on
// success. On entry page is a wish and may be any index, even one that no longer exists.
bool PictureCache::freeRun(PageKind kind, int count, std::uint32_t frame, int& page, int& slot,
                           int& got) {
    // The longest run of free slots in a row of a page of that kind, up to
    // `count`, looked for first in the page asked for.
    const int preferred = page;
    auto searchPage = [&](std::size_t i) {
        const Page& p = pages_[i];
        if (p.texture == nullptr || p.kind != kind) {
            return;
        }
        for (int r = 0; r < kTilesPerRow && got < count; ++r) {
            // A set bit is a free slot. A run does not cross into the next row, as its places must
            // lie side by side in the texture.
            const unsigned bits = p.freeRows[r];
            for (int start = 0; start < kTilesPerRow && got < count; ++start) {
                int len = 0;
                while (start + len < kTilesPerRow && len < count &&
                       (bits & (1u << (start + len))) != 0) {
                    ++len;
                }
                if (len > got) {
                    got = len;
                    page = static_cast<int>(i);
                    slot = r * kTilesPerRow + start;
                }
                // Jumps past the run just measured: if slots 0 to 2 are free and 3 is taken, the
                // loop goes on at 4.
                start += len;
            }
        }
    };
    auto search = [&] {
        got = 0;
        if (preferred >= 0 && static_cast<std::size_t>(preferred) < pages_.size()) {
            searchPage(static_cast<std::size_t>(preferred));
        }
        for (std::size_t i = 0; i < pages_.size() && got < count; ++i) {
            searchPage(i);
        }
    };
    search();
    if (got < count && got < kTilesPerRow) {
        // A new page, when the budget leaves room for it, gives the whole run;
        // making room for it may give back places in the pages there are.
        const int added = addPage(kind, frame);
        if (added >= 0) {
            page = added;
            slot = 0;
            got = std::min(count, kTilesPerRow);
        } else {
            // The first result cannot be used any more: addPage() may have dropped pages or freed
            // slots, so page and slot are looked up afresh.
            search();
            if (got == 0) {
                return false;
            }
        }
    }
    Page& p = pages_[static_cast<std::size_t>(page)];
    for (int k = 0; k < got; ++k) {
        const int s = slot + k;
        // The bits are cleared here, before the caller stores its tiles, and are set again by
        // release().
        p.freeRows[s / kTilesPerRow] =
            static_cast<std::uint16_t>(p.freeRows[s / kTilesPerRow] & ~(1u << (s % kTilesPerRow)));
    }
    p.used += got;
    return true;
}

// A new texture of that kind; when the budget is taken, the tiles laid down
// longest ago give their places first. Its index, or -1.
int PictureCache::addPage(PageKind kind, std::uint32_t frame) {
    const bool columns = kind == PageKind::Columns;
    const int w = columns ? kColumnsPerPage : kPageSize;
    const int h = columns ? kTile : kPageSize;
    const std::int64_t bytes = std::int64_t{w} * h * 4;
    // bytes_ counts whole textures, so evicting tiles makes room only once a page is empty and
    // dropEmptyPages() has destroyed it.
    if (bytes_ + bytes > budget_) {
        // Each round halves the age a tile may have, so the oldest go first and no more than
        // needed. It stops at kNewest, which spares the tiles of the running frame.
        for (std::uint32_t age = kKeepFrames; age >= kNewest; age /= 2) {
            evictOlderThan(age, frame);
            dropEmptyPages();
            if (bytes_ + bytes <= budget_) {
                break;
            }
        }
        if (bytes_ + bytes > budget_) {
            return -1;
        }
    }
    const bool opaque = kind != PageKind::Mixed;
    SDL_Texture* texture = SDL_CreateTexture(
        renderer_, opaque ? plainFormat_ : std::uint32_t{SDL_PIXELFORMAT_ARGB8888},
        readable_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture == nullptr) {
        Log::warning(std::string("no texture to keep pictures in: ") + SDL_GetError());
        return -1;
    }
    // The software renderer's texture is a picture in memory, and locking
    // it hands over that picture itself; it stays where it is while the
    // texture lasts.
    void* pixels = nullptr;
    int pitch = 0;
    // Without readable_ the pointer stays null and the pitch 0, and pixelsOf() cannot be used.
    if (readable_) {
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(texture);
            return -1;
        }
        SDL_UnlockTexture(texture);
    }
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Nearest sampling keeps neighbouring slots, which touch one another in the page, from
    // bleeding into a tile.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    std::size_t index = 0;
    // Takes over the index of a destroyed page first. Tiles store the index, so pages are not
    // moved to close gaps.
    while (index < pages_.size() && pages_[index].texture != nullptr) {
        ++index;
    }
    if (index == pages_.size()) {
        // Tiles keep the page in 8 bits, so the highest index handed out is 254.
        if (pages_.size() >= 255) {
            SDL_DestroyTexture(texture);
            return -1;
        }
        pages_.emplace_back();
    }
    Page& p = pages_[index];
    p.texture = texture;
    p.kind = kind;
    p.pixels = static_cast<const std::uint32_t*>(pixels);
    // From bytes to pixels, as pixelsOf() steps through 32-bit words: 4096 bytes become 1024.
    p.pitch = pitch / static_cast<int>(sizeof(std::uint32_t));
    p.used = 0;
    p.bytes = bytes;
    // One set bit for each slot of a row: all places start free.
    std::fill(std::begin(p.freeRows), std::end(p.freeRows),
              static_cast<std::uint16_t>((1u << kTilesPerRow) - 1));
    if (columns) {
        p.uses.assign(kColumnsPerPage, 0);
        p.columns.assign(static_cast<std::size_t>(kColumnsPerPage) * kTile, 0u);
    } else {
        p.uses.clear();
        p.columns.clear();
    }
    bytes_ += bytes;
    return static_cast<int>(index);
}

// Gives back the tile's place but leaves its entry in the table; the caller erases it or marks it
// released.
void PictureCache::release(const Tile& tile) {
    // A released tile has given its place back already, and another tile may hold it by now; a
    // second release would free that one's.
    if (tile.look == Look::Empty || tile.released) {
        return;
    }
    Page& p = pages_[tile.page];
    if (tile.look == Look::Column) {
        // The strip is shared, so its slot becomes free with the last tile using it.
        if (--p.uses[tile.slot] == 0) {
            --p.used;
            const std::uint32_t* column =
                p.columns.data() + static_cast<std::ptrdiff_t>(tile.slot) * kTile;
            const std::uint64_t hash = columnHash(column) ^ static_cast<std::uint64_t>(p.kind);
            const ColumnRef* known = columns_.find(hash);
            // The hash entry may belong to a different column with the same hash, which must stay
            // findable; it goes only if it points at this slot.
            if (known != nullptr && known->page == tile.page && known->slot == tile.slot) {
                columns_.erase(hash);
            }
        }
        return;
    }
    p.freeRows[tile.slot / kTilesPerRow] = static_cast<std::uint16_t>(
        p.freeRows[tile.slot / kTilesPerRow] | (1u << (tile.slot % kTilesPerRow)));
    --p.used;
}

// Tiles still laid down but hidden for a while give their places back and
// keep what they know of themselves.
void PictureCache::releaseHidden(std::uint32_t frame) {
    tiles_.forEach([&](std::uint64_t, Tile& t) {
        // Such a tile is still being laid down, or its age would evict it, yet it has not been
        // shown for more than kHiddenFrames.
        if (!t.released && t.look != Look::Empty && frame - t.lastUsed <= kNewest &&
            frame - t.lastShown > kHiddenFrames) {
            release(t);
            // Page and slot are stale from here on, while look, content and solid band remain
            // valid. remake() clears the entry when the pixels are needed again.
            t.released = true;
        }
    });
}

void PictureCache::evictOlderThan(std::uint32_t frames, std::uint32_t frame) {
    tiles_.eraseIf([&](std::uint64_t, const Tile& t) {
        // A tile exactly frames old stays. The unsigned difference survives a wrap of the frame
        // counter: frame 5 against 0xFFFFFFFE gives 7.
        if (frame - t.lastUsed <= frames) {
            return false;
        }
        release(t);
        return true;
    });
}

// A texture left empty goes.
void PictureCache::dropEmptyPages() {
    for (Page& p : pages_) {
        if (p.texture != nullptr && p.used == 0) {
            SDL_DestroyTexture(p.texture);
            p.texture = nullptr;
            bytes_ -= p.bytes;
            p.bytes = 0;
        }
    }
    // Pages can be removed at the end alone, since taking one out of the middle would shift the
    // indices stored in tiles.
    while (!pages_.empty() && pages_.back().texture == nullptr) {
        pages_.pop_back();
    }
}

void PictureCache::forgetUnused(std::uint32_t frame) {
    // Does nothing until 30 frames have passed since the last sweep, so it may be called every
    // frame.
    if (frame - lastSweep_ < kSweepEvery) {
        return;
    }
    lastSweep_ = frame;
    // Tiles of pictures that go, and tiles not laid down for a while; a
    // picture's serial is not given again, so a gone picture's tiles are
    // found by their age alone.
    evictOlderThan(kKeepFrames, frame);
    releaseHidden(frame);
    pictures_.eraseIf(
        [&](const Key&, const Picture& p) { return frame - p.lastUsed > kKeepFrames; });
    // Comes last, because the eviction and the release above are what leave pages empty.
    dropEmptyPages();
}

// Drops everything and fits budget and tables to a new scale; pictures then have to be asked for
// in two frames again.
void PictureCache::startOver(float scale) {
    clear();
    // The pixels of a picture grow with the square of the scale. A scale of 1.5 gives 2.25 times
    // the budget and, rounded up, 3 times the table size; a scale of 10 is held at 64 times.
    const double area =
        std::clamp(static_cast<double>(scale) * static_cast<double>(scale), 1.0, 64.0);
    budget_ = static_cast<std::int64_t>(static_cast<double>(kBudgetBytes) * area);
    const auto times = static_cast<std::size_t>(std::ceil(area));
    // The tables are built anew only when their size changes. They are empty by now, so no tile is
    // lost while still holding a place.
    if (times != tableTimes_) {
        tableTimes_ = times;
        tiles_ = FixedHashMap<std::uint64_t, Tile, TileHash>(kMaxTiles * times);
        columns_ = FixedHashMap<std::uint64_t, ColumnRef, ColumnHash>(kMaxColumns * times);
    }
}

// Destroys all pages at once, so no tile needs release(). The scratch surface and the serial
// counter are left as they are.
void PictureCache::clear() {
    pictures_.clear();
    tiles_.clear();
    columns_.clear();
    for (Page& p : pages_) {
        if (p.texture != nullptr) {
            SDL_DestroyTexture(p.texture);
        }
    }
    pages_.clear();
    bytes_ = 0;
}

}  // namespace engine
