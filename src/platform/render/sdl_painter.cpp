#include "platform/render/sdl_painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/render/picture_cache.hpp"
#include "platform/render/tile_compositor.hpp"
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

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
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

SdlPainter::SdlPainter(SDL_Renderer* renderer, bool keepPictures, std::uint32_t outputFormat)
    : renderer_(renderer),
      // The picture cache's own painter meets a word or two at most.
      text_(renderer, keepPictures ? TextCache::kDefaultCapacity : 16) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawBlend_ = SDL_BLENDMODE_BLEND;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        plainOpaque_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    if (keepPictures) {
        // Opaque tiles in the output's own pixels make a plain copy on the
        // software renderer; a format of other pixels than the tiles' is not taken.
        const bool sameLayout =
            outputFormat == SDL_PIXELFORMAT_RGB888 || outputFormat == SDL_PIXELFORMAT_ARGB8888;
        pictures_ = std::make_unique<PictureCache>(
            renderer_,
            plainOpaque_ && sameLayout ? outputFormat : std::uint32_t{SDL_PIXELFORMAT_ARGB8888},
            plainOpaque_);
    }
    // Room for a busy frame's queue made up front, so that a frame busier
    // than any before it allocates nothing (memory not written to costs none).
    const std::size_t draws = keepPictures ? 4096 : 1024;
    commands_.reserve(draws);
    nextInBatch_.reserve(draws);
    batches_.reserve(draws / 4);
    vertices_.reserve(draws * 8);
    batchVertices_.reserve(draws * 4);
    tileVertices_.reserve(draws * 3);
    if (keepPictures) {
        lastFrame_.commands.reserve(draws);
        lastFrame_.vertices.reserve(draws * 8);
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

void SdlPainter::releaseTextures() {
    // What is queued may name textures that are gone.
    lastFrame_.valid = false;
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
    lastFrame_.valid = false;
    if (layer_ != nullptr) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
    }
    if (blurred_ != nullptr) {
        SDL_DestroyTexture(blurred_);
        blurred_ = nullptr;
    }
    layerWidth_ = layerHeight_ = blurredWidth_ = blurredHeight_ = 0;
}

void SdlPainter::setViewport(const CanvasViewport& viewport) {
    const bool same = viewport.scale == viewport_.scale && viewport.offsetX == viewport_.offsetX &&
                      viewport.offsetY == viewport_.offsetY && viewport.width == viewport_.width &&
                      viewport.height == viewport_.height;
    if (same) {
        return;
    }
    flush();
    if (viewport.scale != viewport_.scale && pictures_ != nullptr) {
        pictures_->startOver(viewport.scale);  // made for the old size
    }
    viewport_ = viewport;
    lastFrame_.valid = false;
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
    float x0 = 1e30f;
    float y0 = 1e30f;
    float x1 = -1e30f;
    float y1 = -1e30f;
    for (std::size_t i = 0; i < n; ++i) {
        const PainterVertex& v = vertices[i];
        const Vec2 p = viewport_.toOutput(v.position);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
        vertices_.push_back({{p.x, p.y}, {v.rgba.r, v.rgba.g, v.rgba.b, v.rgba.a}, {0.0f, 0.0f}});
    }
    // Whole pixels around them, one more each way for the pixels a triangle's edge touches.
    const int left = pixelEdge(std::floor(x0)) - 1;
    const int top = pixelEdge(std::floor(y0)) - 1;
    const PixelRect around{left, top, pixelEdge(std::ceil(x1)) + 1 - left,
                           pixelEdge(std::ceil(y1)) + 1 - top};
    stats_.triangles += static_cast<std::int64_t>(n / 3);
    const FramePart part = partOf(Op::Triangles);
    if (!commands_.empty() && commands_.back().op == Op::Triangles &&
        commands_.back().blended == blended && commands_.back().part == part) {
        commands_.back().count += static_cast<int>(n);
        commands_.back().target = commands_.back().target.united(around);
        return;
    }
    Command c;
    c.op = Op::Triangles;
    c.blended = blended;
    c.part = part;
    c.first = first;
    c.count = static_cast<int>(n);
    c.target = around;
    commands_.push_back(c);
}

void SdlPainter::drawText(std::string_view s, Vec2 anchor, float sizePx, Color c, TextAlign align,
                          bool bold) {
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
    Vec2 at = viewport_.toOutput(anchor);
    float x = at.x;
    if (align == TextAlign::Center) {
        x -= static_cast<float>(entry->width) * 0.5f;
    } else if (align == TextAlign::Right) {
        x -= static_cast<float>(entry->width);
    }
    Command cmd;
    cmd.op = Op::Text;
    cmd.part = partOf(Op::Text);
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
    cmd.part = partOf(Op::Clear);
    cmd.tint = Rgba8::of(c.withAlpha(1.0f));
    cmd.inLayer = layerDepth_ > 0;
    cmd.target = {-(1 << 24), -(1 << 24), 1 << 25, 1 << 25};
    commands_.push_back(cmd);
}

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
    const PixelRect visible =
        PixelRect{std::min(sx0, sx1), std::min(sy0, sy1), std::abs(sx1 - sx0), std::abs(sy1 - sy0)}
            .intersected(canvasRect())
            .intersected({left, top, p->width, p->height});
    if (visible.empty()) {
        return true;
    }
    constexpr int T = PictureCache::kTile;
    const int c0 = (visible.x - left) / T;
    const int r0 = (visible.y - top) / T;
    const PixelRect tiles{c0, r0, (visible.right() - 1 - left) / T - c0 + 1,
                          (visible.bottom() - 1 - top) / T - r0 + 1};
    const std::int64_t madeBefore = pictures_->tilesMade();
    const Clock::time_point makingStart = Clock::now();
    const bool made = pictures_->makeTiles(*p, tiles, *picture.source, viewport_, frame);
    if (pictures_->tilesMade() != madeBefore) {
        stats_.tilesMade += pictures_->tilesMade() - madeBefore;
        stats_.makingSeconds += secondsSince(makingStart);
    }
    if (!made) {
        return false;
    }
    const Rgba8 tint{255, 255, 255, Rgba8::of(Color::white().withAlpha(alpha())).a};
    const std::size_t firstTile = commands_.size();
    for (int row = tiles.y; row < tiles.bottom(); ++row) {
        for (int col = tiles.x; col < tiles.right(); ++col) {
            PictureCache::Tile* tile = pictures_->tile(*p, col, row);
            if (tile == nullptr) {
                continue;
            }
            tile->lastUsed = frame;
            if (tile->look != PictureCache::Look::Empty) {
                layTile(*tile, PictureCache::tileKey(*p, col, row), {left + col * T, top + row * T},
                        visible, tint);
            }
        }
    }
    // The tiles of one picture do not overlap, so their order is free: by
    // blending and texture they go out in a call or two, and row by row, so
    // that tiles side by side in a texture go down as one.
    std::sort(commands_.begin() + static_cast<std::ptrdiff_t>(firstTile), commands_.end(),
              [](const Command& x, const Command& y) {
                  if (x.blended != y.blended) {
                      return !x.blended;
                  }
                  if (x.texture != y.texture) {
                      return x.first < y.first;
                  }
                  return x.target.y != y.target.y ? x.target.y < y.target.y
                                                  : x.target.x < y.target.x;
              });
    return true;
}

// The tile's opaque band goes down without blending and hides what is
// behind it; the rest of what it holds is blended.
// The tile's opaque band goes down without blending and hides what is
// behind it; the rest of what it holds is blended. A tile of one colour a
// row is its column, stretched.
void SdlPainter::layTile(const PictureCache::Tile& tile, std::uint64_t key, Vec2i at,
                         const PixelRect& visible, Rgba8 tint) {
    const PixelRect content = tile.content.at(at.x, at.y).intersected(visible);
    if (content.empty()) {
        return;
    }
    if (tile.released) {
        Command c;
        c.op = Op::Tile;
        c.part = partOf(Op::Tile);
        c.placeholder = true;
        c.target = content;
        c.tileKey = key;
        commands_.push_back(c);
        anyTiles_ = true;
        return;
    }
    const PixelRect place = pictures_->placeOf(tile);
    const bool column = tile.look == PictureCache::Look::Column;
    auto lay = [&](const PixelRect& part, bool opaque) {
        if (part.empty()) {
            return;
        }
        Command c;
        c.op = Op::Tile;
        c.part = partOf(Op::Tile);
        c.texture = pictures_->page(tile);
        c.tileKey = key;
        c.first = tile.page;
        c.pageWidth = static_cast<std::uint16_t>(pictures_->pageWidth(tile));
        c.pageHeight = static_cast<std::uint16_t>(pictures_->pageHeight(tile));
        c.source =
            column ? PixelRect{place.x, place.y + part.y - at.y, 1, part.h}
                   : PixelRect{place.x + part.x - at.x, place.y + part.y - at.y, part.w, part.h};
        c.target = part;
        c.opaque = opaque;
        c.blended = !opaque;
        c.tint = tint;
        commands_.push_back(c);
        anyTiles_ = true;
    };
    const PixelRect solid =
        tint.opaque() ? tile.solid.at(at.x, at.y).intersected(visible) : PixelRect{};
    if (solid.empty()) {
        lay(content, false);
        return;
    }
    lay(solid, true);
    lay({content.x, content.y, content.w, solid.y - content.y}, false);
    lay({content.x, solid.bottom(), content.w, content.bottom() - solid.bottom()}, false);
}

// --- the frame ---

void SdlPainter::beginFrame() {
    flush();
    lastFrameWhole_ = flushes_ == 1;
    flushes_ = 0;
    interface_ = false;
    stats_ = FrameStats{};
    stats_.canvasPixels = static_cast<double>(canvasRect().area());
    ++frame_;
    text_.beginFrame(static_cast<std::uint64_t>(frame_));
    if (pictures_ != nullptr) {
        pictures_->forgetUnused(static_cast<std::uint32_t>(frame_));
    }
}

void SdlPainter::flush() {
    if (commands_.empty()) {
        return;
    }
    const bool first = ++flushes_ == 1;
    if (first && lastFrameWhole_ && sameAsLastFrame()) {
        stats_.unchanged = true;
        // What showed in the last frame shows still (the world's tiles were
        // looked at as it was drawn; the rest shows).
        const auto frame = static_cast<std::uint32_t>(frame_);
        for (const Command& c : commands_) {
            if (c.op == Op::Tile && !c.hidden) {
                if (PictureCache::Tile* t = pictures_->tile(c.tileKey)) {
                    t->lastShown = frame;
                }
            }
        }
    } else {
        if (first) {
            keepAsLastFrame();
        } else {
            lastFrame_.valid = false;
        }
        if (anyTiles_) {
            hideCovered(checked_);
        }
        submit();
    }
    if (pictures_ != nullptr) {
        stats_.keptBytes = pictures_->bytes();
        stats_.keptBudgetBytes = pictures_->budgetBytes();
    }
    commands_.clear();
    vertices_.clear();
    anyTiles_ = false;
    checked_ = 0;
}

bool SdlPainter::needsRedraw() {
    if (!anyTiles_ || checked_ == commands_.size()) {
        return false;
    }
    holes_ = 0;
    hideCovered(checked_);
    checked_ = commands_.size();
    return holes_ > 0;
}

void SdlPainter::discardQueued() {
    commands_.clear();
    vertices_.clear();
    anyTiles_ = false;
    checked_ = 0;
}

// Only the software renderer keeps what it drew from one frame to the next
// (a graphics card's back buffer holds nothing once shown), and only what
// was drawn straight on the output, in one go.
bool SdlPainter::sameAsLastFrame() const {
    const LastFrame& last = lastFrame_;
    if (!plainOpaque_ || !last.valid || layerDepth_ > 0 ||
        last.commands.size() != commands_.size() || last.vertices.size() != vertices_.size() ||
        last.textMade != text_.made() ||
        (pictures_ != nullptr && last.tilesMade != pictures_->tilesMade())) {
        return false;
    }
    return std::equal(commands_.begin(), commands_.end(), last.commands.begin()) &&
           (vertices_.empty() || std::memcmp(vertices_.data(), last.vertices.data(),
                                             vertices_.size() * sizeof(SDL_Vertex)) == 0);
}

void SdlPainter::keepAsLastFrame() {
    LastFrame& last = lastFrame_;
    last.valid = plainOpaque_ && layerDepth_ == 0;
    if (!last.valid) {
        return;
    }
    last.commands.assign(commands_.begin(), commands_.end());
    last.vertices.assign(vertices_.begin(), vertices_.end());
    last.tilesMade = pictures_ != nullptr ? pictures_->tilesMade() : 0;
    last.textMade = text_.made();
}

// From the front to the back: a tile, or the clearing of the canvas, that
// opaque tiles drawn later cover wholly would not show. The tiles that show
// are noted as shown (the interface's always are: it is drawn in one go);
// a tile that was not kept and would show is made again when next asked for.
void SdlPainter::hideCovered(std::size_t from) {
    const PixelRect canvas = canvasRect();
    occlusion_.reset(canvas.right(), canvas.bottom());
    const auto frame = static_cast<std::uint32_t>(frame_);
    for (std::size_t i = commands_.size(); i-- > from;) {
        Command& c = commands_[i];
        if (c.op == Op::Tile) {
            const bool covered = occlusion_.covers(c.target);
            if (c.placeholder) {
                c.hidden = true;
                if (!covered) {
                    ++holes_;
                    pictures_->remake(c.tileKey);
                }
                continue;
            }
            if (!covered || c.part == FramePart::Interface) {
                if (PictureCache::Tile* t = pictures_->tile(c.tileKey)) {
                    t->lastShown = frame;
                }
            }
            if (covered) {
                c.hidden = true;
                continue;
            }
            // Rows that opaque tiles in front cover all across are left out.
            const PixelRect kept = occlusion_.uncoveredRows(c.target);
            c.source.y += kept.y - c.target.y;
            c.source.h = kept.h;
            c.target = kept;
            if (c.opaque) {
                occlusion_.cover(c.target);
            }
        } else if (c.op == Op::Clear) {
            c.hidden = occlusion_.covers(canvas);
        }
    }
}

FramePart SdlPainter::partOf(Op op) const {
    if (interface_) {
        return FramePart::Interface;
    }
    return op == Op::Tile || op == Op::Clear ? FramePart::KeptTiles : FramePart::AnimatedArt;
}

// Draws that can go out in one call: triangles of the same blending, or
// tiles of the same texture and blending, of the same part of the frame.
bool SdlPainter::joins(const Batch& b, const Command& c, bool blendingCounts) const {
    if (b.op != c.op || b.part != c.part || (c.op != Op::Triangles && c.op != Op::Tile)) {
        return false;
    }
    if (blendingCounts && b.blended != c.blended) {
        return false;
    }
    return c.op == Op::Triangles || b.texture == c.texture;
}

// Puts the queue's draws into calls: a draw joins the latest call it can go
// out with, as long as nothing queued in between overlaps it (so every pixel
// is still drawn over in the order queued). Only the last few calls are
// looked at, which keeps the planning short.
void SdlPainter::plan(bool blendingCounts) {
    constexpr std::size_t kLookBack = 24;
    batches_.clear();
    nextInBatch_.assign(commands_.size(), -1);
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.op == Op::Tile && c.hidden) {
            continue;
        }
        Batch* into = nullptr;
        const std::size_t stop = batches_.size() > kLookBack ? batches_.size() - kLookBack : 0;
        for (std::size_t b = batches_.size(); b-- > stop;) {
            if (joins(batches_[b], c, blendingCounts)) {
                into = &batches_[b];
                break;
            }
            if (!batches_[b].bounds.intersected(c.target).empty()) {
                break;
            }
        }
        const int index = static_cast<int>(i);
        if (into == nullptr) {
            Batch made;
            made.op = c.op;
            made.texture = c.texture;
            made.blended = c.blended;
            made.part = c.part;
            made.bounds = c.target;
            made.head = made.tail = index;
            batches_.push_back(made);
            continue;
        }
        into->bounds = into->bounds.united(c.target);
        nextInBatch_[static_cast<std::size_t>(into->tail)] = index;
        into->tail = index;
    }
}

void SdlPainter::submit() {
    // What a renderer that blends every triangle would be handed.
    if (plainOpaque_) {
        plan(false);
        stats_.gpuDrawCalls += static_cast<std::int64_t>(batches_.size());
    }
    plan(true);
    if (!plainOpaque_) {
        stats_.gpuDrawCalls += static_cast<std::int64_t>(batches_.size());
    }
    for (const Command& c : commands_) {
        stats_.hiddenTiles += c.op == Op::Tile && c.hidden ? 1 : 0;
    }
    // Each call is timed and counted for the part of the frame it draws.
    auto charged = [&](FramePart to, auto&& draw) {
        const std::int64_t calls = stats_.drawCalls;
        const double covered = stats_.coveredPixels;
        const Clock::time_point start = Clock::now();
        draw();
        FrameStats::Part& p = stats_.part(to);
        p.seconds += secondsSince(start);
        p.drawCalls += stats_.drawCalls - calls;
        p.coveredPixels += stats_.coveredPixels - covered;
    };
    for (const Batch& b : batches_) {
        switch (b.op) {
            case Op::Triangles:
                charged(b.part, [&] { sendTriangles(b); });
                break;
            case Op::Tile:
                if (composites(b)) {
                    charged(b.part, [&] { compositeTiles(b); });
                    break;
                }
                tileVertices_.clear();
                for (int i = b.head; i >= 0; i = nextInBatch_[static_cast<std::size_t>(i)]) {
                    addTile(commands_[static_cast<std::size_t>(i)]);
                }
                charged(b.part, [&] { sendTiles(b.texture, b.blended); });
                break;
            case Op::Text:
            case Op::Clear:
                charged(b.part, [&] { run(commands_[static_cast<std::size_t>(b.head)]); });
                break;
        }
    }
}

// The triangles of a call lie where their draws put them in the queue: a
// call of one draw, or of draws that follow one another, hands them over
// where they lie; others are gathered first.
void SdlPainter::sendTriangles(const Batch& b) {
    const int mode = b.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (drawBlend_ != mode) {
        SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(mode));
        drawBlend_ = mode;
    }
    const Command& head = commands_[static_cast<std::size_t>(b.head)];
    int first = head.first;
    int count = head.count;
    for (int i = nextInBatch_[static_cast<std::size_t>(b.head)]; i >= 0;
         i = nextInBatch_[static_cast<std::size_t>(i)]) {
        const Command& c = commands_[static_cast<std::size_t>(i)];
        if (first + count != c.first) {
            count = -1;
            break;
        }
        count += c.count;
    }
    const SDL_Vertex* vertices = vertices_.data() + first;
    if (count < 0) {
        batchVertices_.clear();
        for (int i = b.head; i >= 0; i = nextInBatch_[static_cast<std::size_t>(i)]) {
            const Command& c = commands_[static_cast<std::size_t>(i)];
            batchVertices_.insert(batchVertices_.end(), vertices_.begin() + c.first,
                                  vertices_.begin() + c.first + c.count);
        }
        vertices = batchVertices_.data();
        count = static_cast<int>(batchVertices_.size());
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices, count, nullptr, 0);
    ++stats_.drawCalls;
    for (int i = 0; i + 2 < count; i += 3) {
        const auto at = static_cast<std::size_t>(i);
        stats_.coveredPixels += triangleArea(vertices[at], vertices[at + 1], vertices[at + 2]);
    }
}

// Tiles side by side on the output and in their texture (the tiles of a row
// of a picture, or a row of tiles of the same column) go down as one.
void SdlPainter::addTile(const Command& c) {
    ++stats_.keptTiles;
    tilePixels_ += static_cast<double>(c.target.area());
    const bool stretched = c.source.w != c.target.w;
    const PixelRect& s = lastTile_.source;
    const PixelRect& t = lastTile_.target;
    const bool follows =
        !tileVertices_.empty() && c.target.x == t.right() && c.target.y == t.y &&
        c.target.h == t.h && c.source.y == s.y && c.source.h == s.h && c.tint == lastTile_.tint &&
        (stretched ? c.source.x == s.x && s.w != t.w : c.source.x == s.right() && s.w == t.w);
    if (follows) {
        lastTile_.target.w += c.target.w;
        if (!stretched) {
            lastTile_.source.w += c.source.w;
        }
        tileVertices_.resize(tileVertices_.size() - 6);
    } else {
        lastTile_ = c;
    }
    const float pageW = static_cast<float>(lastTile_.pageWidth);
    const float pageH = static_cast<float>(lastTile_.pageHeight);
    const float x0 = static_cast<float>(lastTile_.target.x);
    const float y0 = static_cast<float>(lastTile_.target.y);
    const float x1 = static_cast<float>(lastTile_.target.right());
    const float y1 = static_cast<float>(lastTile_.target.bottom());
    const float u0 = static_cast<float>(lastTile_.source.x) / pageW;
    const float v0 = static_cast<float>(lastTile_.source.y) / pageH;
    const float u1 = static_cast<float>(lastTile_.source.right()) / pageW;
    const float v1 = static_cast<float>(lastTile_.source.bottom()) / pageH;
    const SDL_Color tint{c.tint.r, c.tint.g, c.tint.b, c.tint.a};
    const SDL_Vertex tl{{x0, y0}, tint, {u0, v0}};
    const SDL_Vertex tr{{x1, y0}, tint, {u1, v0}};
    const SDL_Vertex br{{x1, y1}, tint, {u1, v1}};
    const SDL_Vertex bl{{x0, y1}, tint, {u0, v1}};
    // The two halves share the diagonal, which SDL's software renderer takes
    // for a rectangle and copies as one.
    tileVertices_.insert(tileVertices_.end(), {tl, tr, br, tl, br, bl});
}

void SdlPainter::setDirectOutput(SDL_Surface* output) {
    const bool fits = output != nullptr && output->format->BytesPerPixel == 4 &&
                      (output->format->format == SDL_PIXELFORMAT_RGB888 ||
                       output->format->format == SDL_PIXELFORMAT_ARGB8888);
    direct_ = plainOpaque_ && fits ? output : nullptr;
}

// Tiles go straight into the output's pixels when the software renderer
// draws on it, not on a layer, and they are laid down as they were kept
// (not faded).
bool SdlPainter::composites(const Batch& b) const {
    if (direct_ == nullptr || layerDepth_ > 0 || SDL_GetRenderTarget(renderer_) != nullptr) {
        return false;
    }
    for (int i = b.head; i >= 0; i = nextInBatch_[static_cast<std::size_t>(i)]) {
        if (!commands_[static_cast<std::size_t>(i)].tint.opaque()) {
            return false;
        }
    }
    return true;
}

void SdlPainter::compositeTiles(const Batch& b) {
    // What SDL was handed before goes down first.
    SDL_RenderFlush(renderer_);
    const bool locked = SDL_MUSTLOCK(direct_) && SDL_LockSurface(direct_) == 0;
    auto* out = static_cast<std::uint32_t*>(direct_->pixels);
    const int outPitch = direct_->pitch / static_cast<int>(sizeof(std::uint32_t));
    const PixelRect bounds{0, 0, direct_->w, direct_->h};
    for (int i = b.head; i >= 0; i = nextInBatch_[static_cast<std::size_t>(i)]) {
        const Command& c = commands_[static_cast<std::size_t>(i)];
        const PictureCache::Tile* tile = pictures_->tile(c.tileKey);
        const PixelRect to = c.target.intersected(bounds);
        if (tile == nullptr || tile->released || to.empty()) {
            continue;
        }
        const bool stretched = c.source.w != c.target.w;
        const int dx = stretched ? 0 : to.x - c.target.x;
        const int dy = to.y - c.target.y;
        // The page's pixel at the command's source, from the tile's top left.
        const PixelRect place = pictures_->placeOf(*tile);
        const std::uint32_t* from =
            pictures_->pixelsOf(*tile) +
            static_cast<std::ptrdiff_t>(c.source.y - place.y + dy) * pictures_->pitchOf(*tile) +
            (c.source.x - place.x + dx);
        const TileCompositor::Pixels into{out + static_cast<std::ptrdiff_t>(to.y) * outPitch + to.x,
                                          outPitch};
        const TileCompositor::ConstPixels pixels{from, pictures_->pitchOf(*tile)};
        if (stretched) {
            TileCompositor::fill(into, pixels, to.w, to.h);
        } else if (c.blended) {
            TileCompositor::blend(into, pixels, to.w, to.h);
        } else {
            TileCompositor::copy(into, pixels, to.w, to.h);
        }
        ++stats_.keptTiles;
        stats_.coveredPixels += static_cast<double>(to.area());
    }
    if (locked) {
        SDL_UnlockSurface(direct_);
    }
}

void SdlPainter::sendTiles(SDL_Texture* page, bool blended) {
    SDL_SetTextureBlendMode(page, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, page, tileVertices_.data(),
                       static_cast<int>(tileVertices_.size()), nullptr, 0);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::int64_t>(tileVertices_.size() / 3);
    stats_.coveredPixels += tilePixels_;
    tilePixels_ = 0.0;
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
