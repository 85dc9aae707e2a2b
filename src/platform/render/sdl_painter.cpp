/*
 * Queues drawing as commands in output pixels and sends them to an SDL renderer in batches.
 * Triangles, text, clears and tiles of kept pictures share one queue, with the triangles' corners
 * in a second list that the commands index. A flush first hides what opaque tiles in front cover,
 * then joins neighbouring commands of the same state into one call, and empties both lists.
 * Changes of viewport or render target flush beforehand, because what is queued was placed for the
 * old one. A layer redirects drawing to an offscreen texture, which is laid back on the output,
 * blurred if the radius is large enough to show.
 */
#include "platform/render/sdl_painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/picture_cache.hpp"
#include "platform/storage/log.hpp"

namespace engine {

namespace {

SDL_Rect toSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// A coordinate in output pixels, rounded to the nearest pixel edge; held to a
// range no picture reaches, so that "everything" stays a whole number.
int pixelEdge(float v) {
    // The negated test below also catches NaN, which lround could not turn into a usable number. A
    // shown range of -1e9 to 1e9 becomes -10000000 to 10000000, and its length of 20000000 still
    // fits an int.
    constexpr float kFar = 1.0e7f;
    if (!(v > -kFar)) {
        return -static_cast<int>(kFar);
    }
    return static_cast<int>(std::lround(std::min(v, kFar)));
}

// Half the cross product of two sides, taken without its sign so that the winding does not matter:
// corners (0,0), (4,0), (0,3) give 12 * 0.5 = 6 pixels.
double triangleArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const double cross = (static_cast<double>(b.position.x) - a.position.x) *
                             (static_cast<double>(c.position.y) - a.position.y) -
                         (static_cast<double>(b.position.y) - a.position.y) *
                             (static_cast<double>(c.position.x) - a.position.x);
    return std::fabs(cross) * 0.5;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, bool keepPictures)
    : renderer_(renderer),
      // The picture cache's own painter meets a word or two at most.
      text_(renderer, keepPictures ? TextCache::kDefaultCapacity : 16) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawBlend_ = SDL_BLENDMODE_BLEND;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // On SDL's software renderer opaque triangles are sent without blending; elsewhere they
        // stay in one batch with the transparent ones.
        plainOpaque_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // Without kept pictures pictures_ stays null, and drawKept() answers false so that callers
    // paint the art themselves.
    if (keepPictures) {
        pictures_ = std::make_unique<PictureCache>(renderer_);
    }
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
        setViewport(CanvasViewport::fit(static_cast<float>(w), static_cast<float>(h)));
    }
}

SdlPainter::~SdlPainter() {
    releaseTextures();
}

// Drops the queue without drawing it. Both lists go together, since the triangle commands index
// into vertices_.
void SdlPainter::releaseTextures() {
    // What is queued may name textures that are gone.
    commands_.clear();
    vertices_.clear();
    anyTiles_ = false;
    text_.clear();
    if (pictures_ != nullptr) {
        pictures_->clear();
    }
    releaseTargets();
}

void SdlPainter::releaseTargets() {
    if (layer_ != nullptr) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
    }
    if (blurred_ != nullptr) {
        SDL_DestroyTexture(blurred_);
        blurred_ = nullptr;
    }
    // Zeroed along with the pointers, so the next use of a layer or a blur creates its texture
    // anew.
    layerWidth_ = layerHeight_ = blurredWidth_ = blurredHeight_ = 0;
}

void SdlPainter::setViewport(const CanvasViewport& viewport) {
    const bool same = viewport.scale == viewport_.scale && viewport.offsetX == viewport_.offsetX &&
                      viewport.offsetY == viewport_.offsetY && viewport.width == viewport_.width &&
                      viewport.height == viewport_.height;
    if (same) {
        return;
    }
    // Queued positions were computed with the old viewport, so they go out before it changes.
    flush();
    // Pictures are made at one scale; a viewport that merely moved or changed its extent keeps
    // them.
    if (viewport.scale != viewport_.scale && pictures_ != nullptr) {
        pictures_->clear();  // made for the old size
    }
    viewport_ = viewport;
    clipToCanvas();
}

// The clip, the clearing, the layer copies and the cut of kept pictures all use this rectangle, so
// they agree to the pixel. Offsets are cut to whole pixels and sizes rounded: offset 12.7 and
// width 799.6 give x = 12, w = 800.
PixelRect SdlPainter::canvasRect() const {
    return {static_cast<int>(viewport_.offsetX), static_cast<int>(viewport_.offsetY),
            static_cast<int>(std::lround(viewport_.width)),
            static_cast<int>(std::lround(viewport_.height))};
}

void SdlPainter::clipToCanvas() {
    SDL_Rect r = toSdl(canvasRect());
    SDL_RenderSetClipRect(renderer_, &r);
}

// --- queueing ---

void SdlPainter::drawTriangles(std::span<const PainterVertex> vertices) {
    // Corners that do not complete a triangle are dropped: 8 vertices give 8 / 3 * 3 = 6.
    const std::size_t n = vertices.size() / 3 * 3;
    if (n == 0) {
        return;
    }
    bool blended = true;
    if (plainOpaque_) {
        blended = std::any_of(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(n),
                              [](const PainterVertex& v) { return !v.rgba.opaque(); });
    }
    const int first = static_cast<int>(vertices_.size());
    // The last command's corners end where vertices_ ends, so a batch of the same blending grows
    // by raising its count. With another command in between, a new batch starts, which keeps the
    // drawing order.
    if (!commands_.empty() && commands_.back().op == Op::Triangles &&
        commands_.back().blended == blended) {
        commands_.back().count += static_cast<int>(n);
    } else {
        Command c;
        c.op = Op::Triangles;
        c.blended = blended;
        c.first = first;
        c.count = static_cast<int>(n);
        commands_.push_back(c);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const PainterVertex& v = vertices[i];
        const Vec2 p = viewport_.toOutput(v.position);
        vertices_.push_back({{p.x, p.y}, {v.rgba.r, v.rgba.g, v.rgba.b, v.rgba.a}, {0.0f, 0.0f}});
    }
    stats_.triangles += static_cast<std::int64_t>(n / 3);
    // Starts at the first corner added by this call, so earlier triangles are not counted twice.
    for (std::size_t i = static_cast<std::size_t>(first); i < vertices_.size(); i += 3) {
        stats_.coveredPixels += triangleArea(vertices_[i], vertices_[i + 1], vertices_[i + 2]);
    }
}

void SdlPainter::drawText(std::string_view s, Vec2 anchor, float sizePx, Color c, TextAlign align,
                          bool bold) {
    // Glyph pictures come in whole output pixel sizes; a size that rounds to 0 is not drawn.
    int px = static_cast<int>(std::lround(sizePx * viewport_.scale));
    if (px < 1 || c.a <= 0.0f) {
        return;
    }
    if (text_.size() >= text_.capacity()) {
        flush();  // a new picture pushes out an old one, which queued text may still show
    }
    const TextCache::Entry* entry = text_.get(s, px, bold);
    if (entry == nullptr) {
        return;
    }
    // The anchor is the vertical middle of the text, and its left, centre or right by `align`.
    // Centred text 51 pixels wide at x = 100 starts at 74.5, which rounds to 75.
    Vec2 at = viewport_.toOutput(anchor);
    float x = at.x;
    if (align == TextAlign::Center) {
        x -= static_cast<float>(entry->width) * 0.5f;
    } else if (align == TextAlign::Right) {
        x -= static_cast<float>(entry->width);
    }
    Command cmd;
    cmd.op = Op::Text;
    cmd.texture = entry->texture;
    // Whole output pixels: a glyph between pixels would be smeared.
    cmd.target = {static_cast<int>(std::lround(x)),
                  static_cast<int>(std::lround(at.y - static_cast<float>(entry->height) * 0.5f)),
                  entry->width, entry->height};
    cmd.tint = Rgba8::of(c);
    commands_.push_back(cmd);
}

// Measures at the same rounded pixel size that drawText() uses, then goes back to canvas units:
// size 20 at scale 1.33 is measured at 27 pixels and divided by 1.33. Sizes below one pixel are
// measured as 1.
Vec2 SdlPainter::measureText(std::string_view s, float sizePx, bool bold) {
    int px = std::max(1, static_cast<int>(std::lround(sizePx * viewport_.scale)));
    return text_.measure(s, px, bold) / viewport_.scale;
}

void SdlPainter::clear(Color c) {
    Command cmd;
    cmd.op = Op::Clear;
    cmd.tint = Rgba8::of(c.withAlpha(1.0f));
    // Noted now because endLayer() lowers layerDepth_ to 0 before it flushes, while the layer is
    // still the render target; run() could not tell from the depth.
    cmd.inLayer = layerDepth_ > 0;
    commands_.push_back(cmd);
}

// Queues the tiles of a kept picture that show on the canvas. False means that nothing was queued
// and the caller has to paint the art itself; true also covers a picture that is wholly out of
// sight. Turned, skewed or zero-scaled frames are refused, since tiles are laid down upright and
// unscaled.
bool SdlPainter::drawKept(const KeptPicture& picture) {
    const Affine& t = current();
    if (pictures_ == nullptr || picture.source == nullptr || t.b != 0.0f || t.c != 0.0f ||
        t.a == 0.0f || t.d == 0.0f) {
        return false;
    }
    const auto frame = static_cast<std::uint32_t>(frame_);
    PictureCache::Picture* p =
        pictures_->picture(picture.key, picture.area, {t.a, t.d}, viewport_, frame);
    if (p == nullptr) {
        return false;
    }
    const float vs = viewport_.scale;
    auto outputX = [&](float x) { return (t.tx + t.a * x) * vs + viewport_.offsetX; };
    auto outputY = [&](float y) { return (t.ty + t.d * y) * vs + viewport_.offsetY; };
    // The picture's top left, on a whole pixel: a picture is made once,
    // whatever fraction of a pixel the thing it shows stands at.
    const int left = pixelEdge(outputX(picture.shift.x) + p->originX);
    const int top = pixelEdge(outputY(picture.shift.y) + p->originY);
    const int sx0 = pixelEdge(outputX(picture.shown.x));
    const int sx1 = pixelEdge(outputX(picture.shown.x + picture.shown.w));
    const int sy0 = pixelEdge(outputY(picture.shown.y));
    const int sy1 = pixelEdge(outputY(picture.shown.y + picture.shown.h));
    // A negative scale swaps the ends of the shown range, hence min and abs. Cutting to the
    // picture as well keeps the tile indices below from going negative.
    const PixelRect visible =
        PixelRect{std::min(sx0, sx1), std::min(sy0, sy1), std::abs(sx1 - sx0), std::abs(sy1 - sy0)}
            .intersected(canvasRect())
            .intersected({left, top, p->width, p->height});
    if (visible.empty()) {
        return true;
    }
    constexpr int T = PictureCache::kTile;
    // Columns and rows of the tiles that `visible` touches. The right and bottom edges are
    // exclusive, hence the -1: a part from left + T - 1 up to left + T + 1 starts in column 0,
    // ends in column T / T = 1, and so spans two columns.
    const int c0 = (visible.x - left) / T;
    const int r0 = (visible.y - top) / T;
    const PixelRect tiles{c0, r0, (visible.right() - 1 - left) / T - c0 + 1,
                          (visible.bottom() - 1 - top) / T - r0 + 1};
    const std::int64_t madeBefore = pictures_->tilesMade();
    const bool made = pictures_->makeTiles(*p, tiles, *picture.source, viewport_);
    stats_.tilesMade += pictures_->tilesMade() - madeBefore;
    // Checked before the first tile is queued, so the caller's own painting does not land on top
    // of half a picture.
    if (!made) {
        return false;
    }
    // The tiles already hold their colours; the painter's current alpha is all that is applied on
    // top.
    const Rgba8 tint{255, 255, 255, Rgba8::of(Color::white().withAlpha(alpha())).a};
    const std::size_t firstTile = commands_.size();
    for (int row = tiles.y; row < tiles.bottom(); ++row) {
        for (int col = tiles.x; col < tiles.right(); ++col) {
            PictureCache::Tile* tile = pictures_->tile(*p, col, row);
            if (tile == nullptr) {
                continue;
            }
            // Empty tiles are marked as used too, although nothing is laid down for them.
            tile->lastUsed = frame;
            if (tile->look != PictureCache::Look::Empty) {
                layTile(*tile, {left + col * T, top + row * T}, visible, tint);
            }
        }
    }
    // The tiles of one picture do not overlap, so their order is free: by
    // blending and texture they go out in a call or two.
    std::sort(commands_.begin() + static_cast<std::ptrdiff_t>(firstTile), commands_.end(),
              [](const Command& x, const Command& y) {
                  return x.blended != y.blended ? !x.blended : x.first < y.first;
              });
    return true;
}

// The tile's opaque band goes down without blending and hides what is
// behind it; the rest of what it holds is blended.
void SdlPainter::layTile(const PictureCache::Tile& tile, Vec2i at, const PixelRect& visible,
                         Rgba8 tint) {
    // The tile's content and solid rectangles are relative to its corner; at() moves them to the
    // output before they are cut to what shows.
    const PixelRect content = tile.content.at(at.x, at.y).intersected(visible);
    if (content.empty()) {
        return;
    }
    const PixelRect slot = PictureCache::slotRect(tile.slot);
    auto lay = [&](const PixelRect& part, bool opaque) {
        if (part.empty()) {
            return;
        }
        Command c;
        c.op = Op::Tile;
        c.texture = pictures_->page(tile.page);
        // For tiles `first` holds the page number, which drawKept() sorts by; it is no index into
        // vertices_ here.
        c.first = tile.page;
        // The same offset inside the tile, moved to its slot on the page: with the tile at x =
        // 100, a part at x = 130 reads from slot.x + 30.
        c.source = {slot.x + part.x - at.x, slot.y + part.y - at.y, part.w, part.h};
        c.target = part;
        c.opaque = opaque;
        c.blended = !opaque;
        c.tint = tint;
        commands_.push_back(c);
        anyTiles_ = true;
    };
    // A see-through tint lets the background show even where the tile is solid, so the whole
    // content is blended then.
    const PixelRect solid =
        tint.opaque() ? tile.solid.at(at.x, at.y).intersected(visible) : PixelRect{};
    if (solid.empty()) {
        lay(content, false);
        return;
    }
    // The solid band and the strips above and below it. Content rows 0 to 64 with a band of 10 to
    // 50 leave blended strips of 10 and 14 rows; a strip of no height is skipped by lay().
    lay(solid, true);
    lay({content.x, content.y, content.w, solid.y - content.y}, false);
    lay({content.x, solid.bottom(), content.w, content.bottom() - solid.bottom()}, false);
}

// --- the frame ---

void SdlPainter::beginFrame() {
    // Commands left over go out first, so their counts belong to the frame before and not to the
    // fresh statistics.
    flush();
    stats_ = FrameStats{};
    stats_.canvasPixels = static_cast<double>(canvasRect().area());
    ++frame_;
    if (pictures_ != nullptr) {
        pictures_->forgetUnused(static_cast<std::uint32_t>(frame_));
    }
}

void SdlPainter::flush() {
    if (commands_.empty()) {
        return;
    }
    // Tiles are what can hide other commands, so a queue without them skips the pass.
    if (anyTiles_) {
        hideCovered();
    }
    const std::int64_t callsBefore = stats_.drawCalls;
    submit();
    // A renderer other than the software one gets exactly the calls submit() made; for the
    // software one submit() adds an estimate by gpuCalls() instead.
    if (!plainOpaque_) {
        stats_.gpuDrawCalls += stats_.drawCalls - callsBefore;
    }
    commands_.clear();
    vertices_.clear();
    anyTiles_ = false;
}

// From the front to the back: a tile, or the clearing of the canvas, that
// opaque tiles drawn later cover wholly would not show.
void SdlPainter::hideCovered() {
    const PixelRect canvas = canvasRect();
    occlusion_.reset(canvas.right(), canvas.bottom());
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
        Command& c = *it;
        if (c.op == Op::Tile) {
            if (occlusion_.covers(c.target)) {
                c.hidden = true;
                continue;
            }
            // Rows that opaque tiles in front cover all across are left out.
            const PixelRect kept = occlusion_.uncoveredRows(c.target);
            // The source moves with the target, so the remaining rows keep their pixels: a target
            // at y = 100 with h = 64 whose first 20 rows are covered becomes y = 120, h = 44, and
            // source.y grows by 20.
            c.source.y += kept.y - c.target.y;
            c.source.h = kept.h;
            c.target = kept;
            // Added after the test above, so a tile is judged by what lies in front of it and not
            // by itself.
            if (c.opaque) {
                occlusion_.cover(c.target);
            }
        } else if (c.op == Op::Clear) {
            c.hidden = occlusion_.covers(canvas);
        }
    }
}

// How many calls a renderer that blends every triangle would get of the
// queue: consecutive triangles are one call whatever their blending.
std::int64_t SdlPainter::gpuCalls() const {
    std::int64_t calls = 0;
    const Command* batch = nullptr;  // the draw the current call began with
    for (const Command& c : commands_) {
        if (c.hidden) {
            continue;
        }
        const bool joins =
            batch != nullptr && batch->op == c.op &&
            (c.op == Op::Triangles ||
             (c.op == Op::Tile && batch->texture == c.texture && batch->blended == c.blended));
        if (!joins) {
            ++calls;
        }
        // Text and clears end the batch. Opaque triangles, blended triangles, a text and two tiles
        // alike in page and blending count as 1 + 1 + 1 = 3 calls, where submit() makes 4.
        batch = c.op == Op::Triangles || c.op == Op::Tile ? &c : nullptr;
    }
    return calls;
}

// Walks the queue in order and holds back one batch of triangles or tiles, sent as soon as a
// command cannot join it.
void SdlPainter::submit() {
    stats_.gpuDrawCalls += plainOpaque_ ? gpuCalls() : 0;
    enum class Pending { None, Triangles, Tiles };
    Pending pending = Pending::None;
    int first = 0;
    int count = 0;
    bool blended = true;
    SDL_Texture* page = nullptr;
    auto send = [&] {
        if (pending == Pending::Triangles) {
            sendTriangles(first, count, blended);
        } else if (pending == Pending::Tiles) {
            sendTiles(page, blended);
        }
        pending = Pending::None;
    };
    for (const Command& c : commands_) {
        switch (c.op) {
            case Op::Triangles:
                // Neighbours in the queue were mostly joined when queued; this also joins batches
                // that had nothing but hidden tiles between them. Their corners must follow on
                // directly, as one call draws one unbroken range.
                if (pending == Pending::Triangles && blended == c.blended &&
                    first + count == c.first) {
                    count += c.count;
                } else {
                    send();
                    pending = Pending::Triangles;
                    first = c.first;
                    count = c.count;
                    blended = c.blended;
                }
                break;
            case Op::Tile:
                if (c.hidden) {
                    ++stats_.hiddenTiles;
                    break;
                }
                if (pending != Pending::Tiles || page != c.texture || blended != c.blended) {
                    // Sent before the page, the blending and the corner list are replaced, because
                    // send() reads all three.
                    send();
                    pending = Pending::Tiles;
                    page = c.texture;
                    blended = c.blended;
                    tileVertices_.clear();
                }
                addTile(c);
                break;
            case Op::Text:
            case Op::Clear:
                // What is held back lies behind this command, so it has to be drawn first.
                send();
                run(c);
                break;
        }
    }
    // The last batch has no later command to push it out.
    send();
}

void SdlPainter::sendTriangles(int first, int count, bool blended) {
    const int mode = blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    // Geometry without a texture uses the renderer's draw blend mode. drawBlend_ mirrors that mode
    // to save repeated calls, so code that changes the mode must update it too.
    if (drawBlend_ != mode) {
        SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(mode));
        drawBlend_ = mode;
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data() + first, count, nullptr, 0);
    ++stats_.drawCalls;
}

void SdlPainter::addTile(const Command& c) {
    // Texture coordinates are fractions of a page: a source that starts at 0 and is a quarter page
    // wide runs from u = 0 to u = 0.25.
    constexpr float kPage = static_cast<float>(PictureCache::kPageSize);
    const float x0 = static_cast<float>(c.target.x);
    const float y0 = static_cast<float>(c.target.y);
    const float x1 = static_cast<float>(c.target.right());
    const float y1 = static_cast<float>(c.target.bottom());
    const float u0 = static_cast<float>(c.source.x) / kPage;
    const float v0 = static_cast<float>(c.source.y) / kPage;
    const float u1 = static_cast<float>(c.source.right()) / kPage;
    const float v1 = static_cast<float>(c.source.bottom()) / kPage;
    const SDL_Color tint{c.tint.r, c.tint.g, c.tint.b, c.tint.a};
    const SDL_Vertex tl{{x0, y0}, tint, {u0, v0}};
    const SDL_Vertex tr{{x1, y0}, tint, {u1, v0}};
    const SDL_Vertex br{{x1, y1}, tint, {u1, v1}};
    const SDL_Vertex bl{{x0, y1}, tint, {u0, v1}};
    // The two halves share the diagonal, which SDL's software renderer takes
    // for a rectangle and copies as one.
    tileVertices_.insert(tileVertices_.end(), {tl, tr, br, tl, br, bl});
    ++stats_.keptTiles;
    stats_.coveredPixels += static_cast<double>(c.target.area());
}

void SdlPainter::sendTiles(SDL_Texture* page, bool blended) {
    // The blend mode belongs to the texture, and one page can serve both opaque and blended
    // batches, so it is set before each send.
    SDL_SetTextureBlendMode(page, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, page, tileVertices_.data(),
                       static_cast<int>(tileVertices_.size()), nullptr, 0);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::int64_t>(tileVertices_.size() / 3);
}

void SdlPainter::run(const Command& c) {
    if (c.op == Op::Text) {
        // Colour and alpha modulation stay with the texture, and several commands may show the
        // same text picture in different colours, so both are set for each copy.
        SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(c.texture, c.tint.a);
        SDL_Rect dst = toSdl(c.target);
        SDL_RenderCopy(renderer_, c.texture, nullptr, &dst);
        ++stats_.drawCalls;
        stats_.triangles += 2;
        stats_.coveredPixels += static_cast<double>(c.target.area());
        return;
    }
    // Clearing.
    if (c.inLayer) {
        // A layer needs no black bars, because just the canvas rectangle is taken from it;
        // clearing the whole texture is enough.
        if (!c.hidden) {
            SDL_SetRenderDrawColor(renderer_, c.tint.r, c.tint.g, c.tint.b, 255);
            SDL_RenderClear(renderer_);
            ++stats_.drawCalls;
            stats_.coveredPixels += stats_.canvasPixels;
        }
        return;
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const PixelRect canvas = canvasRect();
    // Output outside the canvas on any side. An output 1000 wide with a canvas from 100 to 900 has
    // bars left and right.
    const bool bars = canvas.x > 0 || canvas.y > 0 || canvas.right() < w || canvas.bottom() < h;
    // Tiles are cut to the canvas and cannot hide the bars, so even a hidden clear still has to
    // blacken them.
    if (c.hidden && !bars) {
        return;  // pictures in front cover every pixel
    }
    // SDL_RenderClear ignores the clip rectangle and so reaches the bars; the canvas is then
    // filled in its own colour.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (c.hidden) {
        return;
    }
    SDL_Rect r = toSdl(canvas);
    // The fill replaces the black instead of blending with it. Afterwards both the mode and
    // drawBlend_ go back to blending, or sendTriangles() would trust a stale value.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.tint.r, c.tint.g, c.tint.b, 255);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawBlend_ = SDL_BLENDMODE_BLEND;
    ++stats_.drawCalls;
    stats_.coveredPixels += stats_.canvasPixels;
}

// --- the blurred layer ---

bool SdlPainter::ensureLayerTexture() {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        return false;
    }
    // The layer is as large as the output and is kept until that size changes.
    if (layer_ != nullptr && w == layerWidth_ && h == layerHeight_) {
        return true;
    }
    if (layer_ != nullptr) {
        SDL_DestroyTexture(layer_);
    }
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (layer_ == nullptr) {
        Log::warning(std::string("no offscreen layer, the world is drawn without blur: ") +
                     SDL_GetError());
        layerWidth_ = layerHeight_ = 0;
        return false;
    }
    layerWidth_ = w;
    layerHeight_ = h;
    // The layer replaces what is on the output when it is copied back.
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    return true;
}

void SdlPainter::beginLayer() {
    if (layerDepth_ > 0) {
        ++layerDepth_;  // nested layers share the outer one
        return;
    }
    // What is queued so far belongs to the old target.
    flush();
    // On failure layerDepth_ stays 0: the world goes straight to the output and the matching
    // endLayer() does nothing.
    if (!ensureLayerTexture() || SDL_SetRenderTarget(renderer_, layer_) != 0) {
        return;
    }
    layerDepth_ = 1;
    clipToCanvas();
}

void SdlPainter::endLayer(float blurStrength) {
    if (layerDepth_ == 0) {
        return;
    }
    if (--layerDepth_ > 0) {
        return;
    }
    // The world's last commands must reach the layer before the target changes back.
    flush();
    // Below half an output pixel the layer is copied as it is: strength 0.3 at scale 1.5 gives
    // 0.45 and is copied, 0.4 gives 0.6 and is blurred.
    float radiusOut = blurStrength * viewport_.scale;
    if (radiusOut >= 0.5f) {
        layDownBlurred(blurStrength);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    clipToCanvas();
    SDL_Rect r = toSdl(canvasRect());
    SDL_RenderCopy(renderer_, layer_, &r, &r);
}

void SdlPainter::layDownBlurred(float radiusCanvasPx) {
    SDL_Rect r = toSdl(canvasRect());
    readBack_.width = r.w;
    readBack_.height = r.h;
    readBack_.pixels.resize(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h));
    // Reads from the current render target, so this must come before the switch back to the
    // output.
    bool read =
        SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, readBack_.pixels.data(),
                             r.w * static_cast<int>(sizeof(std::uint32_t))) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    clipToCanvas();
    // Without the pixels the world is still shown, just sharp.
    if (!read) {
        SDL_RenderCopy(renderer_, layer_, &r, &r);
        return;
    }
    // Blurring a picture shrunk to a quarter costs a sixteenth and looks the
    // same once it is stretched back with smooth sampling.
    float radiusOut = radiusCanvasPx * viewport_.scale;
    // A larger blur works on a smaller picture, with its radius shrunk to match: 10 output pixels
    // give factor 4 and radius lround(2.5) = 3; 4 give factor 2 and radius 2; 2 stay at full size.
    int factor = radiusOut >= 8.0f ? 4 : (radiusOut >= 3.0f ? 2 : 1);
    PixelImage& small = small_;
    downsample(readBack_, factor, small);
    // Three box passes of radius r spread like a gaussian of sigma ~ r.
    int radius = std::max(1, static_cast<int>(std::lround(radiusOut / static_cast<float>(factor))));
    boxBlur(small, radius, 3, blurLine_);
    if (blurred_ == nullptr || blurredWidth_ != small.width || blurredHeight_ != small.height) {
        if (blurred_ != nullptr) {
            SDL_DestroyTexture(blurred_);
        }
        blurred_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, small.width, small.height);
        blurredWidth_ = small.width;
        blurredHeight_ = small.height;
        // A failed texture leaves blurred_ null, so the next frame tries again; this one shows the
        // layer unblurred.
        if (blurred_ == nullptr) {
            SDL_RenderCopy(renderer_, layer_, &r, &r);
            return;
        }
        SDL_SetTextureBlendMode(blurred_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(blurred_, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(blurred_, nullptr, small.pixels.data(),
                      small.width * static_cast<int>(sizeof(std::uint32_t)));
    // Stretches the small picture over the whole canvas rectangle.
    SDL_RenderCopy(renderer_, blurred_, nullptr, &r);
}

}  // namespace engine
