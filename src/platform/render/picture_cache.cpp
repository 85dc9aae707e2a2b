/*
 * Paints pictures into a software surface chunk by chunk, cuts each chunk into tiles and uploads
 * the tiles that hold anything to slots in shared textures. A caller asks for the picture first,
 * which fixes its size and serial, then has the tiles it needs made and looks them up by column
 * and row. Pictures and tiles live in two separate tables joined only by the serial, and both age
 * by the frame number of their last use. A periodic sweep returns slots to their pages and drops
 * empty textures from the end of the list. The renderer passed in is borrowed and must outlive the
 * cache, because the textures belong to it.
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

void mix(std::size_t& h, std::size_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

// Hashes the bit pattern, so scales that differ by less than one still give different hashes.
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
    // Nothing was drawn here, and the division below needs a coverage above zero.
    if (a == 0) {
        return 0;
    }
    if (a >= kNearlyOpaque) {
        return argb | 0xFF000000u;
    }
    auto channel = [a](std::uint32_t c) {
        // Half of the divisor is added to round to the nearest value: coverage 128 and stored 64
        // give (16320 + 64) / 128 = 128. Rounding while blending can leave a channel above its
        // coverage, hence the cap at 255.
        return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
    };
    return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
           channel(argb & 0xFF);
}

// The chunk painted at once, in tiles a side: large enough that a picture
// takes few passes, small enough that the chunk stays within what painters
// that draw only what can be seen take as the canvas.
int chunkTiles(const CanvasViewport& viewport) {
    const float pixels = std::min(512.0f, 640.0f * viewport.scale);
    // Scale 1 gives 512 / 64 = 8 tiles a side and scale 0.5 gives 320 / 64 = 5. A very small scale
    // would round down to 0, which would stop the loops in makeTiles from advancing, so at least
    // one tile is used.
    return std::max(1, static_cast<int>(pixels) / PictureCache::kTile);
}

}  // namespace

std::size_t PictureCache::KeyHash::operator()(const Key& k) const {
    // The source counts by its address, so two source objects that paint alike still make two
    // pictures.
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

// Column and row get 16 bits each below the serial. The side limit of 1 << 17 pixels means at most
// 2048 columns or rows, so they fit; a negative one would spill into the serial's bits.
std::uint64_t PictureCache::tileKey(const Picture& p, int col, int row) {
    return (std::uint64_t{p.serial} << 32) | (static_cast<std::uint64_t>(col) << 16) |
           static_cast<std::uint64_t>(row);
}

PictureCache::PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    tilePixels_.resize(static_cast<std::size_t>(kTile) * kTile);
    pages_.reserve(kMaxPages);
}

// The painter draws through the scratch renderer and that renderer draws into the surface, so they
// go in that order, users first.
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

// Slots run row by row, 16 to a row: slot 18 lies at (128, 64).
PixelRect PictureCache::slotRect(int slot) {
    return {(slot % kTilesPerRow) * kTile, (slot / kTilesPerRow) * kTile, kTile, kTile};
}

PictureCache::Picture* PictureCache::picture(const KeptPicture::Key& key, Rect area,
                                             Vec2 canvasScale, const CanvasViewport& viewport,
                                             std::uint32_t frame) {
    const float scaleX = canvasScale.x * viewport.scale;
    const float scaleY = canvasScale.y * viewport.scale;
    const Key full{key, scaleX, scaleY, area};
    Picture* known = pictures_.find(full);
    if (known == nullptr) {
        // The first request only notes the frame. When the table has no room nothing is noted, and
        // the next request counts as the first again.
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
    // Asking twice within the first frame does not count as a second frame.
    if (frame == p.firstAsked) {
        return nullptr;
    }
    // A negative scale swaps the edges: scale -2 with x = 1 and w = 3 gives -2 and -8, so x0 is -8
    // and x1 is -2. With a margin of 6 the width is 18 and originX is -14.
    const float x0 = std::min(scaleX * area.x, scaleX * (area.x + area.w));
    const float x1 = std::max(scaleX * area.x, scaleX * (area.x + area.w));
    const float y0 = std::min(scaleY * area.y, scaleY * (area.y + area.h));
    const float y1 = std::max(scaleY * area.y, scaleY * (area.y + area.h));
    const float margin = std::max(2.0f, std::ceil(kMargin * viewport.scale));
    const float w = std::ceil(x1 - x0) + 2.0f * margin;
    const float h = std::ceil(y1 - y0) + 2.0f * margin;
    // Written as a negated test so that a size that is not a number is refused too. The check
    // comes before the conversion to int, and a refused picture stays in the table with kept
    // false.
    if (!(w >= 1.0f && h >= 1.0f && w <= kMaxSide && h <= kMaxSide)) {
        return nullptr;
    }
    // A fresh serial keeps tiles left from an earlier picture with the same key from being taken
    // for this one's.
    p.serial = nextSerial_++;
    p.width = static_cast<int>(w);
    p.height = static_cast<int>(h);
    p.cols = (p.width + kTile - 1) / kTile;
    p.rows = (p.height + kTile - 1) / kTile;
    p.originX = x0 - margin;
    p.originY = y0 - margin;
    p.canvasScaleX = canvasScale.x;
    p.canvasScaleY = canvasScale.y;
    p.kept = true;
    return &p;
}

PictureCache::Tile* PictureCache::tile(const Picture& picture, int col, int row) {
    return tiles_.find(tileKey(picture, col, row));
}

// Walks the wanted range in chunks and paints a chunk when at least one of its tiles is not made.
// Tiles already made keep their slot. On failure the tiles taken so far stay valid, so a later
// call continues from there. The range must lie within the picture's columns and rows.
bool PictureCache::makeTiles(Picture& picture, PixelRect tiles, const KeptPicture::Source& source,
                             const CanvasViewport& viewport) {
    const int step = chunkTiles(viewport);
    for (int row0 = tiles.y; row0 < tiles.bottom(); row0 += step) {
        for (int col0 = tiles.x; col0 < tiles.right(); col0 += step) {
            const int col1 = std::min(col0 + step, tiles.right());
            const int row1 = std::min(row0 + step, tiles.bottom());
            bool wanted = false;
            for (int row = row0; row < row1 && !wanted; ++row) {
                for (int col = col0; col < col1 && !wanted; ++col) {
                    wanted = tile(picture, col, row) == nullptr;
                }
            }
            if (!wanted) {
                continue;
            }
            // The last chunk is cut at the picture's edge: for a width of 700 with 8 tiles a
            // chunk, the second starts at 512 and is min(192, 188) = 188 pixels wide.
            PixelRect part{col0 * kTile, row0 * kTile,
                           std::min((col1 - col0) * kTile, picture.width - col0 * kTile),
                           std::min((row1 - row0) * kTile, picture.height - row0 * kTile)};
            if (!ensureScratch(step * kTile)) {
                return false;
            }
            paintChunk(picture, part, source, viewport);
            for (int row = row0; row < row1; ++row) {
                for (int col = col0; col < col1; ++col) {
                    if (tile(picture, col, row) == nullptr && !takeTile(picture, col, row, part)) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

bool PictureCache::ensureScratch(int size) {
    // The size follows the viewport's scale, so the surface is rebuilt only when the chunk size
    // changes.
    if (scratch_ != nullptr && scratchSize_ == size) {
        return true;
    }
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
    // Also reached when the surface itself could not be made. With scratch_ null the test at the
    // top fails, so the next call tries again.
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

void PictureCache::paintChunk(const Picture& picture, PixelRect part,
                              const KeptPicture::Source& source, const CanvasViewport& viewport) {
    // The surface still holds the previous chunk. It has to start fully transparent, since
    // takeTile reads the alpha to tell which pixels were drawn.
    SDL_SetRenderDrawBlendMode(scratchRenderer_, SDL_BLENDMODE_NONE);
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
    // Origin and part are in output pixels while the transform works in canvas pixels, hence the
    // division. At scale 2, an origin of -12 and a part at 512 give (12 - 512) / 2 = -250, which
    // the viewport turns into -500 output pixels.
    frame.tx = (-picture.originX - static_cast<float>(part.x)) / viewport.scale;
    frame.ty = (-picture.originY - static_cast<float>(part.y)) / viewport.scale;
    scratchPainter_->push(frame);
    source.paint(*scratchPainter_);
    scratchPainter_->pop();
    // The painter hands over its shapes first, then SDL carries out its queued commands; without
    // both, takeTile could read unfinished pixels.
    scratchPainter_->flush();
    SDL_RenderFlush(scratchRenderer_);
}

bool PictureCache::takeTile(Picture& picture, int col, int row, PixelRect part) {
    // Checked before a slot is taken, because the inserts below use their result without a test
    // and a slot taken for a tile that is not stored would be lost.
    if (tiles_.full()) {
        return false;
    }
    const int x = col * kTile;
    const int y = row * kTile;
    const int w = std::min(kTile, picture.width - x);
    const int h = std::min(kTile, picture.height - y);
    // A tile at the right or bottom edge fills only part of the buffer; the rest must not show the
    // previous tile.
    std::fill(tilePixels_.begin(), tilePixels_.end(), 0u);
    int minX = kTile;
    int minY = kTile;
    int maxX = -1;
    int maxY = -1;
    SDL_LockSurface(scratch_);
    for (int j = 0; j < h; ++j) {
        // The pitch counts bytes and may exceed the row's pixels, so the row is found in bytes
        // before the pointer becomes one to pixels.
        const auto* from = reinterpret_cast<const std::uint32_t*>(
                               static_cast<const std::uint8_t*>(scratch_->pixels) +
                               static_cast<std::ptrdiff_t>(y - part.y + j) * scratch_->pitch) +
                           (x - part.x);
        std::uint32_t* to = tilePixels_.data() + static_cast<std::ptrdiff_t>(j) * kTile;
        for (int i = 0; i < w; ++i) {
            if ((from[i] >> 24) != 0) {
                minX = std::min(minX, i);
                maxX = std::max(maxX, i);
                minY = std::min(minY, j);
                maxY = std::max(maxY, j);
            }
            to[i] = unmultiplied(from[i]);
        }
    }
    SDL_UnlockSurface(scratch_);
    Tile made;
    made.lastUsed = picture.lastUsed;
    // An empty tile takes no slot but is still stored, so that its chunk is not painted again just
    // to find it empty.
    if (maxX < 0) {
        made.look = Look::Empty;
        *tiles_.insert(tileKey(picture, col, row)) = made;
        return true;
    }
    auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
    made.content = {byte(minX), byte(minY), byte(maxX - minX + 1), byte(maxY - minY + 1)};
    // Reads tilePixels_, so it has to follow the loop above, where nearly opaque pixels were
    // raised to 255.
    made.solid = solidBand(made.content);
    int page = -1;
    int slot = -1;
    if (!freeSlot(page, slot)) {
        return false;
    }
    PixelRect at = slotRect(slot);
    // Only the w by h corner is uploaded. The rest of a reused slot keeps its old pixels, so
    // content marks what belongs to this tile.
    SDL_Rect dst{at.x, at.y, w, h};
    SDL_UpdateTexture(pages_[static_cast<std::size_t>(page)].texture, &dst, tilePixels_.data(),
                      kTile * static_cast<int>(sizeof(std::uint32_t)));
    made.look = made.solid == made.content ? Look::Opaque : Look::Mixed;
    made.page = static_cast<std::uint8_t>(page);
    made.slot = static_cast<std::uint16_t>(slot);
    *tiles_.insert(tileKey(picture, col, row)) = made;
    ++tilesMade_;
    return true;
}

bool PictureCache::freeSlot(int& page, int& slot) {
    // Filling the front pages first lets the later ones run empty, and only pages at the end can
    // be dropped.
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i].freeSlots.empty()) {
            page = static_cast<int>(i);
            slot = pages_[i].freeSlots.back();
            pages_[i].freeSlots.pop_back();
            return true;
        }
    }
    if (static_cast<int>(pages_.size()) >= kMaxPages) {
        return false;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (texture == nullptr) {
        Log::warning(std::string("no texture to keep pictures in: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    Page made{texture, {}};
    constexpr int kSlots = kTilesPerRow * kTilesPerRow;
    made.freeSlots.reserve(kSlots);
    // Pushed in falling order because slots are taken from the back, so slot 0 goes out first.
    for (int s = kSlots - 1; s >= 0; --s) {
        made.freeSlots.push_back(s);
    }
    pages_.push_back(std::move(made));
    page = static_cast<int>(pages_.size()) - 1;
    slot = pages_.back().freeSlots.back();
    pages_.back().freeSlots.pop_back();
    return true;
}

PictureCache::TileRect PictureCache::solidBand(const TileRect& content) const {
    const int left = content.x;
    const int right = content.x + content.w;
    const int bottom = content.y + content.h;
    int bestStart = 0;
    int bestRows = 0;
    int start = content.y;
    // Runs one row past the content, where opaque starts false, to close a band that reaches the
    // bottom. With content in rows 10 to 19 and a gap in row 14, the bands are 4 rows from 10 and
    // 5 rows from 15, and the second wins. On a tie the upper band stays.
    for (int j = content.y; j <= bottom; ++j) {
        bool opaque = j < bottom;
        const std::uint32_t* row = tilePixels_.data() + static_cast<std::ptrdiff_t>(j) * kTile;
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

// An empty tile's page and slot are just the defaults; returning them would offer slot 0 of page 0
// while another tile may hold it.
void PictureCache::release(const Tile& tile) {
    if (tile.look != Look::Empty) {
        pages_[tile.page].freeSlots.push_back(tile.slot);
    }
}

void PictureCache::forgetUnused(std::uint32_t frame) {
    if (frame - lastSweep_ < kSweepEvery) {
        return;
    }
    lastSweep_ = frame;
    // The unsigned difference stays right when the frame counter wraps. A tile last used in frame
    // 100 is kept through frame 340 and goes at the first sweep after it.
    auto stale = [frame](std::uint32_t lastUsed) { return frame - lastUsed > kKeepFrames; };
    // Tiles of pictures that go, and tiles not laid down for a while; a
    // picture's serial is not given again, so a gone picture's tiles are
    // found by their age alone.
    tiles_.eraseIf([&](std::uint64_t, const Tile& t) {
        if (!stale(t.lastUsed)) {
            return false;
        }
        release(t);
        return true;
    });
    pictures_.eraseIf([&](const Key&, const Picture& p) { return stale(p.lastUsed); });
    // A texture left empty goes too; the last one stays for what comes next.
    constexpr std::size_t kSlots = static_cast<std::size_t>(kTilesPerRow) * kTilesPerRow;
    // Tiles hold their page as an index, so only the last page may go; removing one in the middle
    // would shift the indices behind it. An empty page in the middle waits until those after it
    // are gone.
    while (pages_.size() > 1 && pages_.back().freeSlots.size() == kSlots) {
        SDL_DestroyTexture(pages_.back().texture);
        pages_.pop_back();
    }
}

// The serial counter and the scratch surface stay, so the cache can be used again at once.
// Pointers to pictures and tiles handed out before are no longer valid, and each picture again
// waits for its second frame.
void PictureCache::clear() {
    pictures_.clear();
    tiles_.clear();
    for (Page& p : pages_) {
        SDL_DestroyTexture(p.texture);
    }
    pages_.clear();
}

}  // namespace engine
