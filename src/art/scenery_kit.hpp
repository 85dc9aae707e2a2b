// Private to the scenery painters: what every world's sky, background
// layers and ground share.
//
// Background layers are drawn as a texture on a quad would be: one picture
// repeated across the sprite as often as the material's texture scale says
// (once by default), slid left by the texture offset (one unit of offset is
// one picture width; the far layer is scrolled this way). A layer places its
// shapes at positions within the picture, so every copy of the picture is
// the same and the copies meet without a seam.
//
// Ground art is drawn per unit cell and stays strictly inside each cell,
// with nothing but full-width bands touching the cell's edges, so cells tile
// seamlessly side by side and on top of each other, and a cell can be
// rendered alone into a tileset image.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "art/art_themes.hpp"
#include "art/render_state.hpp"
#include "platform/render/art_registry.hpp"

namespace velmora::art::scenery {

using engine::Affine;
using engine::Color;
using engine::Rect;
using engine::Vec2;
namespace pal = velmora::palette;

// Bounds on what one sprite draws, whatever its size and the view: a long
// layer or ground strip draws only what can be seen, and never more than this.
inline constexpr int kMaxDrawnCells = 1024;
inline constexpr int kMaxDrawnPeriods = 48;

// A float held within [lo, hi] before it becomes an int (huge or NaN values
// from odd sizes must not overflow the conversion).
inline int clampedInt(float v, int lo, int hi) {
    if (!(v >= static_cast<float>(lo))) {
        return lo;
    }
    if (v >= static_cast<float>(hi)) {
        return hi;
    }
    return static_cast<int>(v);
}

// Far things take on the colour of the air, so they stay behind the play.
inline Color hazed(Color c, Color air, float haze) {
    return Color::mix(c, air, haze);
}
inline pal::Shade hazed(const pal::Shade& s, Color air, float haze) {
    return {hazed(s.base, air, haze), hazed(s.light, air, haze), hazed(s.dark, air, haze)};
}

// A steady pseudo-random number in [0, 1) for whole numbers a and b: cells
// and copies vary without any state.
inline float hash01(int a, int b) {
    auto h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h % 10007u) / 10007.0f;
}

// How a layer's picture lies across it: `width` long, shifted left by `shift`.
struct Picture {
    float width;
    float shift;
};

inline Picture pictureOf(const engine::GameObject& object, float spriteWidth) {
    float repeats = mainTextureScale(object).x;
    if (!std::isfinite(repeats) || repeats <= 0.0f) {
        repeats = 1.0f;
    }
    repeats = std::clamp(repeats, 1e-3f, 1e4f);
    float offset = mainTextureOffset(object).x;
    if (!std::isfinite(offset)) {
        offset = 0.0f;
    }
    float width = spriteWidth / repeats;
    return {width, (offset - std::floor(offset)) * width};
}

// One background layer being painted: its brush, its box (left, bottom,
// width, height in the sprite's units) and its picture.
class Layer {
  public:
    Layer(Brush& brush, const engine::ArtContext& ctx)
        : b(brush),
          size(absSize(ctx.size)),
          left(-size.x * 0.5f),
          bottom(-size.y * 0.5f),
          h(size.y),
          pic(pictureOf(ctx.object, size.x)),
          w(pic.width) {
        Rect seen = b.visibleRect();
        from_ = std::max(left, seen.x);
        to_ = std::min(left + size.x, seen.x + seen.w);
    }

    // Calls `draw(x, copy)` for every copy of the picture in which a shape
    // at `u` (0 to 1 across the picture) reaching `reach` pictures to either
    // side can be seen; x is where u lies in that copy, `copy` counts the copies.
    template <class Fn>
    void place(float u, float reach, Fn&& draw) const {
        float x0 = left + u * w - pic.shift;
        // A shape belongs to its picture: none reaches further than the next one.
        float halfWidth = std::min(reach, 1.0f) * w;
        float first = std::ceil((from_ - halfWidth - x0) / w);
        float last = std::floor((to_ + halfWidth - x0) / w);
        int drawn = 0;
        for (float j = first; j <= last && drawn < kMaxDrawnPeriods; ++j, ++drawn) {
            draw(x0 + j * w, static_cast<int>(j));
        }
    }

    // The whole layer's box.
    Rect box() const { return {left, bottom, size.x, h}; }
    // A height `v` of the layer (0 at its bottom, 1 at its top).
    float y(float v) const { return bottom + v * h; }

    Brush& b;
    Vec2 size;
    float left;
    float bottom;
    float h;
    Picture pic;
    float w;

  private:
    float from_ = 0.0f;
    float to_ = 0.0f;
};

// How a world draws one of its background layers.
using LayerDraw = void (*)(Layer& layer, const engine::ArtContext& ctx);

inline engine::ArtPainter layerPainter(LayerDraw draw) {
    return [draw](engine::Painter& painter, const engine::ArtContext& ctx) {
        if (!drawable(ctx.size)) {
            return;
        }
        Brush b(painter, ctx.tint, palette::kBrushStyle);
        Layer layer(b, ctx);
        draw(layer, ctx);
    };
}

// A cloud of overlapping puffs, `r` its height.
inline void cloud(Brush& b, Vec2 at, float r, Color body, Color shade) {
    constexpr std::array<Vec2, 4> kPuffs{Vec2{-0.9f, 0.0f}, Vec2{-0.3f, 0.35f}, Vec2{0.35f, 0.25f},
                                         Vec2{0.95f, -0.05f}};
    constexpr std::array<float, 4> kSizes{0.55f, 0.75f, 0.65f, 0.5f};
    for (std::size_t i = 0; i < kPuffs.size(); ++i) {
        b.blob(at + kPuffs[i] * r + Vec2{0.0f, -0.12f * r}, kSizes[i] * r, shade);
    }
    for (std::size_t i = 0; i < kPuffs.size(); ++i) {
        b.blob(at + kPuffs[i] * r, kSizes[i] * r, body);
    }
}

// A dome with a faint outline and a lit top, as far shapes are drawn.
inline void softDome(Brush& b, Vec2 base, Vec2 radii, Color c, float outlineAlpha) {
    float ow = b.outlineFor(std::min(radii.x, radii.y));
    b.dome(base, radii + Vec2{ow, ow}, pal::kOutline.withAlpha(outlineAlpha));
    b.dome(base, radii, c);
    b.dome(base + Vec2{-radii.x * 0.15f, radii.y * 0.35f}, radii * 0.45f,
           Color::mix(c, pal::kWhite, 0.35f).withAlpha(0.5f));
}

// A rounded block standing on `base`, `outlineAlpha` of the outline around
// it: cliffs, towers, stacks and walls in the distance.
inline void softBlock(Brush& b, Rect r, float radius, Color c, float outlineAlpha) {
    float ow = b.outlineFor(std::min(r.w, r.h));
    b.roundRect({r.x - ow, r.y - ow, r.w + 2.0f * ow, r.h + 2.0f * ow}, radius + ow,
                pal::kOutline.withAlpha(outlineAlpha));
    b.roundRect(r, radius, c);
}

// A glow of light with a bright core: lamps, crystals, windows.
inline void lamp(Brush& b, Vec2 at, float r, Color light) {
    b.glow(at, r * 3.0f, light.withAlpha(0.35f));
    b.circle(at, r, light);
    b.circle(at + Vec2{-0.3f * r, 0.3f * r}, r * 0.4f, pal::kWhite.withAlpha(0.8f));
}

// A stick standing on `foot`: its round end and its outline rest on the
// line through `foot` instead of hanging below it. A nearer layer's bottom
// lies on the ground's bottom edge, and nothing may show under that.
inline void standingStick(Brush& b, Vec2 foot, Vec2 top, float width, Color c) {
    const float lift = 0.5f * width + b.outlineFor(width * 3.0f);
    b.stick(foot + Vec2{0.0f, lift}, top, width, c);
}

// A block or box standing on `r`'s bottom edge, lifted by its outline, so
// that the outline rests on that line instead of reaching under it.
inline Rect standingOn(const Brush& b, Rect r) {
    return {r.x, r.y + b.outlineFor(std::min(r.w, r.h)), r.w, r.h};
}

// A soft glow fading to nothing at `radius`, as Brush::glow draws it, but
// none of it under the line at height `floor`: the light of something that
// stands on the ground stays over the ground. Drawn as discs cut off at the
// line, one inside the other, each adding a little of the light.
inline void glowAbove(Brush& b, Vec2 center, float radius, float floor, Color c) {
    constexpr int kRings = 12;
    constexpr int kMostPoints = 64;
    const Color ring = c.withAlpha(c.a / static_cast<float>(kRings));
    std::array<Vec2, kMostPoints + 2> cut{};
    for (int k = kRings; k >= 1; --k) {
        const float r = radius * static_cast<float>(k) / static_cast<float>(kRings);
        const int n = std::clamp(b.segmentsFor(r), 8, kMostPoints);
        std::size_t count = 0;
        for (int i = 0; i < n; ++i) {
            const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(n);
            const Vec2 p = center + polar(angle, r);
            // Points under the line move up onto it: the disc cut by a chord,
            // still convex.
            cut[count++] = {p.x, std::max(p.y, floor)};
        }
        if (center.y + r > floor) {
            b.polygon(std::span<const Vec2>(cut.data(), count), ring);
        }
    }
}

// The cells [first, last] of `count` cells of `cell` length from `start` that overlap [from, to].
inline std::pair<int, int> cellsSeen(float start, float cell, int count, float from, float to) {
    double first = std::floor((static_cast<double>(from) - start) / cell);
    double last = std::ceil((static_cast<double>(to) - start) / cell);
    return {static_cast<int>(std::clamp(first, 0.0, count - 1.0)),
            static_cast<int>(std::clamp(last, 0.0, count - 1.0))};
}

inline int cellCount(float extent) {
    return std::clamp(static_cast<int>(std::lround(extent)), 1, 1 << 20);
}

// Cells of a larger block vary a little, so a wide stretch of ground does
// not show a grid; a lone cell is always the first variant, the one a
// tileset holds. Nothing that varies comes near a cell's edges.
inline int variantOf(int col, int row, int variants) {
    return static_cast<int>(hash01(col, row) * static_cast<float>(variants)) % variants;
}

// A world's ground: how one cell of its body and one cell of its top edge
// are drawn, each in the unit square [0, 1] x [0, 1].
struct GroundCells {
    void (*body)(Brush& b, int variant);
    void (*top)(Brush& b, int variant);
};

// Paints the sprite's size as cells, one per world unit: all body, or with
// the top row drawn as the world's top edge.
inline void paintGround(const GroundCells& cells, bool withTop, engine::Painter& painter,
                        const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    Vec2 size = absSize(ctx.size);
    int cols = cellCount(size.x);
    int rows = cellCount(size.y);
    float cw = size.x / static_cast<float>(cols);
    float ch = size.y / static_cast<float>(rows);
    Vec2 corner = size * -0.5f;
    Rect seen = b.visibleRect();
    auto [firstCol, lastCol] = cellsSeen(corner.x, cw, cols, seen.x, seen.x + seen.w);
    auto [firstRow, lastRow] = cellsSeen(corner.y, ch, rows, seen.y, seen.y + seen.h);
    int drawn = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            if (++drawn > kMaxDrawnCells) {
                return;
            }
            Vec2 at = corner + Vec2{cw * static_cast<float>(col), ch * static_cast<float>(row)};
            Brush::Frame cell(b, Affine::translate(at) * Affine::scale({cw, ch}));
            if (withTop && row == rows - 1) {
                cells.top(b, variantOf(col, 0, 3));
            } else {
                cells.body(b, variantOf(col, row, 4));
            }
        }
    }
}

// A crumb, a nut, a grain: a small diamond, cheap and crisp at any size.
inline void crumb(Brush& b, Vec2 at, float r, Color c) {
    std::array<Vec2, 4> d{at + Vec2{0.0f, r}, at + Vec2{r, 0.0f}, at + Vec2{0.0f, -r},
                          at + Vec2{-r, 0.0f}};
    b.polygon(d, c);
}

// The outline along a cell's very top, as every ground's top edge has.
inline void topLine(Brush& b) {
    float ow = std::min(b.outlineFor(1.0f), 0.08f);
    b.rect({0.0f, 1.0f - ow, 1.0f, ow}, pal::kOutline);
}

// Drips hanging down from the band's lower edge at `y`, in `fill` over `rim`.
struct Drip {
    float x, rx, ry;
};
inline void drips(Brush& b, std::span<const Drip> all, float y, Color fill, Color rim) {
    for (const Drip& d : all) {
        Brush::Frame down(b, Affine::translate({d.x, y + 0.001f}) * Affine::scale({1.0f, -1.0f}));
        b.dome({0.0f, 0.0f}, {d.rx + 0.01f, d.ry + 0.035f}, rim);
        b.dome({0.0f, 0.0f}, {d.rx, d.ry}, fill);
    }
}

// Registers a world's six scenery painters under its names ("ground",
// "groundTop", "background0" to "background3" for the meadow; the same with
// ".shore" and so on for the others).
void defineWorld(std::string_view world, const GroundCells& ground, engine::ArtPainter sky,
                 engine::ArtPainter layer1, engine::ArtPainter layer2, engine::ArtPainter layer3);

}  // namespace velmora::art::scenery
