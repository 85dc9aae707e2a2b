// The world the runner runs through: chocolate-cake ground under mint
// frosting, candy-striped platforms, and four background layers from the
// far sky to the bushes.
//
// Ground art is drawn per unit cell and stays strictly inside each cell,
// with nothing but full-width bands touching the cell's edges, so cells tile
// seamlessly side by side and on top of each other, and a cell can be
// rendered alone into a tileset image.
//
// Background layers are drawn as a texture on a quad would be: one picture
// repeated across the sprite as often as the material's texture scale says
// (once by default), slid left by the texture offset (one unit of offset is
// one picture width; the far layer is scrolled this way). The nearer layers'
// pictures hold a whole number of their motif, so they repeat seamlessly.
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "art/art_themes.hpp"
#include "art/render_state.hpp"
#include "platform/render/art_registry.hpp"

namespace velmora::art {

namespace {

using engine::Affine;
using engine::Color;
using engine::Rect;
using engine::Vec2;
namespace pal = velmora::palette;

// Bounds on what one sprite draws, whatever its size and the view: a long
// layer or ground strip draws only what can be seen, and never more than this.
constexpr int kMaxDrawnCells = 1024;
constexpr int kMaxDrawnPeriods = 48;

// Calls `draw` for every period of a pattern that repeats from `left` every
// `period` units and can be seen; the periods to either side are included so
// that shapes spilling over a period's edge are not cut off.
// A float held within [lo, hi] before it becomes an int (huge or NaN values
// from odd sizes must not overflow the conversion).
int clampedInt(float v, int lo, int hi) {
    if (!(v >= static_cast<float>(lo))) {
        return lo;
    }
    if (v >= static_cast<float>(hi)) {
        return hi;
    }
    return static_cast<int>(v);
}

template <class Fn>
void forEachPeriod(const Brush& b, float left, float period, int count, Fn&& draw) {
    Rect seen = b.visibleRect();
    int first = clampedInt(std::floor((seen.x - left) / period) - 1.0f, 0, count);
    int last = clampedInt(std::ceil((seen.x + seen.w - left) / period) + 1.0f, -1, count - 1);
    for (int k = first; k <= last && k - first < kMaxDrawnPeriods; ++k) {
        draw(left + period * static_cast<float>(k));
    }
}

int cellCount(float extent) {
    return std::clamp(static_cast<int>(std::lround(extent)), 1, 1 << 20);
}

// --- platforms ---

void drawPlatform(Brush& b, Vec2 size, const pal::Shade& stripe, bool sprinkles) {
    float w = size.x;
    float h = size.y;
    Rect body{-w * 0.5f, -h * 0.5f, w, h};
    float radius = std::min(h * 0.45f, w * 0.25f);
    float ow = b.outlineFor(h);
    b.roundRect({body.x - ow, body.y - ow, w + 2.0f * ow, h + 2.0f * ow}, radius + ow,
                pal::kOutline);
    b.roundRect(body, radius, pal::kCream.dark);
    float shadow = h * 0.18f;
    Rect face{body.x, body.y + shadow, w, h - shadow};
    b.roundRect(face, radius, pal::kCream.base);
    Rect band{face.x + radius * 0.7f, face.y, face.w - radius * 1.4f, face.h};
    b.stripes(band, h * 1.0f, h * 0.42f, 0.7f, stripe.base);
    b.stripes({band.x, body.y, band.w, shadow}, h * 1.0f, h * 0.42f, 0.7f, stripe.dark);
    // Round ends in the stripe colour, like the wrapped ends of a candy bar.
    float capW = radius * 0.7f;
    b.roundRect({face.x, face.y, capW + radius, face.h}, radius, stripe.base);
    b.roundRect({face.x + face.w - capW - radius, face.y, capW + radius, face.h}, radius,
                stripe.base);
    b.roundRect(
        {face.x + radius * 0.6f, face.y + face.h * 0.62f, face.w - radius * 1.2f, face.h * 0.16f},
        face.h * 0.08f, pal::kHighlight.withAlpha(0.6f));
    if (!sprinkles) {
        return;
    }
    int count = std::clamp(static_cast<int>(w / h * 1.5f), 1, 64);
    for (int i = 0; i < count; ++i) {
        float x = band.x + band.w * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        float y = face.y + face.h * (i % 2 == 0 ? 0.35f : 0.72f);
        Color c = pal::kSprinkles[i % 5];
        Vec2 d = polar(i % 2 == 0 ? 30.0f : -40.0f, h * 0.08f);
        b.line({x - d.x, y - d.y}, {x + d.x, y + d.y}, h * 0.07f, c);
    }
}

void paintPlatform(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    drawPlatform(b, absSize(ctx.size), pal::kBubblegum, false);
}

void paintPlatform2(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    drawPlatform(b, absSize(ctx.size), pal::kMint, true);
}

// --- ground ---

// A crumb of cake: a small diamond, cheap and crisp at any size.
void crumb(Brush& b, Vec2 at, float r, Color c) {
    std::array<Vec2, 4> d{at + Vec2{0.0f, r}, at + Vec2{r, 0.0f}, at + Vec2{0.0f, -r},
                          at + Vec2{-r, 0.0f}};
    b.polygon(d, c);
}

// Cells of a larger block vary a little, so a wide stretch of ground does
// not show a grid; a lone cell is always the first variant, the one a
// tileset holds. Nothing that varies comes near a cell's edges.
int variantOf(int col, int row, int variants) {
    auto h =
        static_cast<std::uint32_t>(col) * 73856093u ^ static_cast<std::uint32_t>(row) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h % static_cast<std::uint32_t>(variants));
}

// One cell of cake, spanning [0, 1] x [0, 1] of its frame; crumbs only below `top`.
void earthCell(Brush& b, float top, int variant) {
    b.rect({0.0f, 0.0f, 1.0f, top}, pal::kEarth);
    constexpr std::array<std::array<Vec2, 4>, 4> kCrumbs{{
        {Vec2{0.22f, 0.28f}, Vec2{0.68f, 0.16f}, Vec2{0.5f, 0.55f}, Vec2{0.84f, 0.48f}},
        {Vec2{0.3f, 0.62f}, Vec2{0.76f, 0.3f}, Vec2{0.18f, 0.14f}, Vec2{0.58f, 0.82f}},
        {Vec2{0.62f, 0.6f}, Vec2{0.16f, 0.42f}, Vec2{0.42f, 0.2f}, Vec2{0.84f, 0.84f}},
        {Vec2{0.8f, 0.2f}, Vec2{0.36f, 0.84f}, Vec2{0.7f, 0.7f}, Vec2{0.2f, 0.62f}},
    }};
    const auto& crumbs = kCrumbs[static_cast<std::size_t>(variant) % kCrumbs.size()];
    for (std::size_t i = 0; i < crumbs.size(); ++i) {
        Vec2 p = crumbs[i];
        if (p.y + 0.08f > top) {
            continue;
        }
        crumb(b, p, i % 2 == 0 ? 0.07f : 0.05f, i == 2 ? pal::kEarthLight : pal::kEarthDark);
    }
}

// Frosting over the top 30 % of a cell, with drips hanging into the cake.
void frostingCell(Brush& b, int variant) {
    constexpr float kBand = 0.7f;
    earthCell(b, kBand, variant);
    b.rect({0.0f, kBand - 0.035f, 1.0f, 0.035f}, pal::kEarthDark);
    b.rect({0.0f, kBand, 1.0f, 1.0f - kBand}, pal::kFrosting.base);
    struct Drip {
        float x, rx, ry;
    };
    constexpr std::array<std::array<Drip, 3>, 3> kDrips{{
        {{{0.2f, 0.1f, 0.13f}, {0.55f, 0.08f, 0.2f}, {0.83f, 0.07f, 0.09f}}},
        {{{0.16f, 0.07f, 0.1f}, {0.42f, 0.1f, 0.16f}, {0.76f, 0.09f, 0.22f}}},
        {{{0.28f, 0.09f, 0.21f}, {0.58f, 0.07f, 0.09f}, {0.82f, 0.08f, 0.14f}}},
    }};
    for (const Drip& d : kDrips[static_cast<std::size_t>(variant) % kDrips.size()]) {
        Brush::Frame down(b,
                          Affine::translate({d.x, kBand + 0.001f}) * Affine::scale({1.0f, -1.0f}));
        b.dome({0.0f, 0.0f}, {d.rx + 0.01f, d.ry + 0.035f}, pal::kFrosting.dark);
        b.dome({0.0f, 0.0f}, {d.rx, d.ry}, pal::kFrosting.base);
    }
    b.rect({0.0f, 0.84f, 1.0f, 0.06f}, pal::kFrosting.light);
    float ow = std::min(b.outlineFor(1.0f), 0.08f);
    b.rect({0.0f, 1.0f - ow, 1.0f, ow}, pal::kOutline);
    float sprinkle = 0.12f * static_cast<float>(variant);
    b.line({0.3f + sprinkle, 0.76f}, {0.38f + sprinkle, 0.8f}, 0.035f,
           pal::kSprinkles[variant % 5]);
    b.line({0.7f - sprinkle, 0.79f}, {0.76f - sprinkle, 0.74f}, 0.035f,
           pal::kSprinkles[(variant + 3) % 5]);
}

// The cells [first, last] of `count` cells of `cell` length from `start` that overlap [from, to].
std::pair<int, int> cellsSeen(float start, float cell, int count, float from, float to) {
    double first = std::floor((static_cast<double>(from) - start) / cell);
    double last = std::ceil((static_cast<double>(to) - start) / cell);
    return {static_cast<int>(std::clamp(first, 0.0, count - 1.0)),
            static_cast<int>(std::clamp(last, 0.0, count - 1.0))};
}

void paintGround(bool frosted, engine::Painter& painter, const engine::ArtContext& ctx) {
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
            if (frosted && row == rows - 1) {
                frostingCell(b, variantOf(col, 0, 3));
            } else {
                earthCell(b, 1.0f, variantOf(col, row, 4));
            }
        }
    }
}

void paintHintZone(bool visible, engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!visible || !drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    Vec2 size = absSize(ctx.size);
    Rect box = Rect::centered({0.0f, 0.0f}, size);
    b.rect(box, pal::kLemon.base.withAlpha(0.08f));
    b.strokeRoundRect(box, std::min(size.x, size.y) * 0.1f, b.px(2.0f),
                      pal::kLemon.dark.withAlpha(0.6f));
    b.text("?", {0.0f, 0.0f}, std::min(size.x, size.y) * 0.4f, pal::kLemon.dark.withAlpha(0.6f));
}

// --- backgrounds ---

// Far things take on the colour of the air, so they stay behind the play.
Color hazed(Color c, float haze) {
    return Color::mix(c, pal::kSkyBottom, haze);
}
pal::Shade hazed(const pal::Shade& s, float haze) {
    return {hazed(s.base, haze), hazed(s.light, haze), hazed(s.dark, haze)};
}

// A cloud of overlapping puffs, `r` its height.
void cloud(Brush& b, Vec2 at, float r) {
    constexpr std::array<Vec2, 4> kPuffs{Vec2{-0.9f, 0.0f}, Vec2{-0.3f, 0.35f}, Vec2{0.35f, 0.25f},
                                         Vec2{0.95f, -0.05f}};
    constexpr std::array<float, 4> kSizes{0.55f, 0.75f, 0.65f, 0.5f};
    for (std::size_t i = 0; i < kPuffs.size(); ++i) {
        b.blob(at + kPuffs[i] * r + Vec2{0.0f, -0.12f * r}, kSizes[i] * r, pal::kCloudShade);
    }
    for (std::size_t i = 0; i < kPuffs.size(); ++i) {
        b.blob(at + kPuffs[i] * r, kSizes[i] * r, pal::kCloud);
    }
}

// How a layer's picture lies across it: `width` long, shifted left by `shift`.
struct Picture {
    float width;
    float shift;
};

Picture pictureOf(const engine::GameObject& object, float spriteWidth) {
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

void paintBackground0(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    Vec2 size = absSize(ctx.size);
    float h = size.y;
    float left = -size.x * 0.5f;
    float right = size.x * 0.5f;
    float bottom = -h * 0.5f;
    b.gradient({left, bottom, size.x, h}, pal::kSkyBottom, pal::kSkyTop);
    Picture pic = pictureOf(ctx.object, size.x);
    float w = pic.width;
    Rect seen = b.visibleRect();
    float from = std::max(left, seen.x);
    float to = std::min(right, seen.x + seen.w);
    // Draws a shape at position `px` (0..w) of the picture in every copy of
    // the picture where it shows, `halfWidth` being how far it reaches.
    auto place = [&](float px, float halfWidth, auto&& draw) {
        float x0 = left + px - pic.shift;
        float first = std::ceil((from - halfWidth - x0) / w);
        float last = std::floor((to + halfWidth - x0) / w);
        for (float j = first, n = 0; j <= last && n < kMaxDrawnPeriods; ++j, ++n) {
            draw(x0 + j * w);
        }
    };
    place(0.78f * w, 0.16f * h, [&](float x) {
        b.glow({x, bottom + 0.78f * h}, 0.16f * h, pal::kLemon.light.withAlpha(0.8f));
        b.circle({x, bottom + 0.78f * h}, 0.07f * h, pal::kLemon.light);
    });
    struct Hill {
        float x, rx, ry;
        Color c;
    };
    const std::array<Hill, 5> hills{{{0.06f, 0.17f, 0.24f, pal::kLilac.light},
                                     {0.29f, 0.2f, 0.32f, pal::kPink.light},
                                     {0.5f, 0.15f, 0.2f, pal::kLilac.light},
                                     {0.7f, 0.19f, 0.28f, pal::kPink.light},
                                     {0.9f, 0.14f, 0.22f, pal::kSky.light}}};
    for (const Hill& hill : hills) {
        place(hill.x * w, hill.rx * w, [&](float x) {
            b.dome({x, bottom}, {hill.rx * w, hill.ry * h}, hazed(hill.c, 0.35f));
        });
    }
    constexpr std::array<Vec2, 4> kClouds{Vec2{0.1f, 0.8f}, Vec2{0.37f, 0.64f}, Vec2{0.6f, 0.86f},
                                          Vec2{0.86f, 0.6f}};
    for (std::size_t i = 0; i < kClouds.size(); ++i) {
        float r = h * (i % 2 == 0 ? 0.06f : 0.045f);
        place(kClouds[i].x * w, 1.6f * r, [&](float x) {
            cloud(b, {x, bottom + kClouds[i].y * h}, r);
        });
    }
}

// A layer repeating `draw(left, period)` along it: each picture holds a
// whole number of periods, each about `wanted` long.
template <class Fn>
void repeatLayer(Brush& b, const engine::GameObject& object, Vec2 size, float wanted, Fn&& draw) {
    Picture pic = pictureOf(object, size.x);
    int perPicture = std::clamp(static_cast<int>(std::lround(pic.width / wanted)), 1, 1 << 20);
    float period = pic.width / static_cast<float>(perPicture);
    float start = -size.x * 0.5f - pic.shift;
    double periods = std::ceil((static_cast<double>(size.x) + pic.shift) / period);
    int count = static_cast<int>(std::min(periods, static_cast<double>(1 << 24)));
    forEachPeriod(b, start, period, count, [&](float x) { draw(x, period); });
}

// A dome with a faint outline and a lit top, as far shapes are drawn.
void softDome(Brush& b, Vec2 base, Vec2 radii, Color c, float outlineAlpha) {
    float ow = b.outlineFor(std::min(radii.x, radii.y));
    b.dome(base, radii + Vec2{ow, ow}, pal::kOutline.withAlpha(outlineAlpha));
    b.dome(base, radii, c);
    b.dome(base + Vec2{-radii.x * 0.15f, radii.y * 0.35f}, radii * 0.45f,
           Color::mix(c, pal::kWhite, 0.35f).withAlpha(0.5f));
}

void paintBackground1(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    Vec2 size = absSize(ctx.size);
    float bottom = -size.y * 0.5f;
    float h = size.y;
    repeatLayer(b, ctx.object, size, h * 1.8f, [&](float x, float p) {
        softDome(b, {x + 0.3f * p, bottom}, {0.48f * p, 0.85f * h}, hazed(pal::kMint.base, 0.6f),
                 0.12f);
        softDome(b, {x + 0.8f * p, bottom}, {0.32f * p, 0.55f * h}, hazed(pal::kPink.base, 0.6f),
                 0.12f);
    });
}

void lollipop(Brush& b, Vec2 foot, float height, const pal::Shade& candy, float spin, float haze) {
    float r = height * 0.24f;
    Vec2 top = foot + Vec2{0.0f, height - r};
    b.stick(foot, top, height * 0.05f, hazed(pal::kCream.base, haze));
    // Coarse shapes: this is scenery, big on screen and many times over.
    float ow = b.outlineFor(r * 2.0f);
    b.blob(top, r + ow, pal::kOutline.withAlpha(0.5f));
    b.blob(top, r, candy.dark);
    b.blob(top + Vec2{-0.05f * r, 0.07f * r}, r * 0.88f, candy.base);
    b.blob(top + Vec2{-0.35f * r, 0.4f * r}, r * 0.22f, candy.light);
    std::array<Vec2, 7> swirl{};
    for (int i = 0; i < 7; ++i) {
        float t = static_cast<float>(i) / 6.0f;
        swirl[i] = top + polar(spin - 500.0f * t, r * (0.15f + 0.65f * t));
    }
    b.polyline(swirl, r * 0.16f, pal::kWhite.withAlpha(0.8f));
}

void paintBackground2(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    Vec2 size = absSize(ctx.size);
    float bottom = -size.y * 0.5f;
    float h = size.y;
    constexpr float kHaze = 0.4f;
    repeatLayer(b, ctx.object, size, h * 2.2f, [&](float x, float p) {
        softDome(b, {x + 0.5f * p, bottom}, {0.5f * p, 0.42f * h}, hazed(pal::kMint.base, kHaze),
                 0.25f);
        lollipop(b, {x + 0.22f * p, bottom + 0.08f * h}, 0.6f * h, hazed(pal::kPink, kHaze), 90.0f,
                 kHaze);
        lollipop(b, {x + 0.7f * p, bottom + 0.04f * h}, 0.78f * h, hazed(pal::kLemon, kHaze), 30.0f,
                 kHaze);
    });
}

void bush(Brush& b, Vec2 foot, float h, const pal::Shade& leaf) {
    float ow = b.outlineFor(h);
    constexpr std::array<Vec2, 3> kPuffs{Vec2{-0.45f, 0.32f}, Vec2{0.0f, 0.5f}, Vec2{0.45f, 0.3f}};
    constexpr std::array<float, 3> kSizes{0.3f, 0.4f, 0.28f};
    b.dome(foot, Vec2{0.75f * h + ow, 0.45f * h + ow}, pal::kOutline.withAlpha(0.5f));
    for (std::size_t i = 0; i < kPuffs.size(); ++i) {
        b.blob(foot + kPuffs[i] * h, kSizes[i] * h + ow, pal::kOutline.withAlpha(0.5f));
    }
    b.dome(foot, {0.75f * h, 0.45f * h}, leaf.dark);
    for (std::size_t i = 0; i < kPuffs.size(); ++i) {
        b.blob(foot + kPuffs[i] * h, kSizes[i] * h, leaf.base);
        b.blob(foot + kPuffs[i] * h + Vec2{-0.06f * h, 0.08f * h}, kSizes[i] * h * 0.5f,
               leaf.light.withAlpha(0.6f));
    }
    b.circle(foot + Vec2{-0.2f, 0.2f} * h, 0.06f * h, pal::kPink.base);
    b.circle(foot + Vec2{0.3f, 0.15f} * h, 0.05f * h, pal::kPink.base);
    b.circle(foot + Vec2{0.1f, 0.55f} * h, 0.05f * h, pal::kLemon.base);
}

void paintBackground3(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    Vec2 size = absSize(ctx.size);
    float bottom = -size.y * 0.5f;
    float h = size.y;
    constexpr float kHaze = 0.2f;
    repeatLayer(b, ctx.object, size, h * 2.4f, [&](float x, float p) {
        bush(b, {x + 0.25f * p, bottom}, 0.7f * h, hazed(pal::kFrosting, kHaze));
        bush(b, {x + 0.7f * p, bottom}, 0.5f * h, hazed(pal::kMint, kHaze));
    });
}

}  // namespace

void defineSceneryArt(const GameArtOptions& options) {
    using engine::ArtCaching;
    engine::ArtRegistry::define("platform", paintPlatform, ArtCaching::Static);
    engine::ArtRegistry::define("platform2", paintPlatform2, ArtCaching::Static);
    engine::ArtRegistry::define(
        "ground",
        [](engine::Painter& p, const engine::ArtContext& ctx) { paintGround(false, p, ctx); },
        ArtCaching::Static);
    engine::ArtRegistry::define(
        "groundTop",
        [](engine::Painter& p, const engine::ArtContext& ctx) { paintGround(true, p, ctx); },
        ArtCaching::Static);
    bool showZones = options.showHintZones;
    engine::ArtRegistry::define("hintZone",
                                [showZones](engine::Painter& p, const engine::ArtContext& ctx) {
                                    paintHintZone(showZones, p, ctx);
                                });
    // The layers' pictures slide by their texture offset.
    engine::ArtRegistry::define("background0", paintBackground0, ArtCaching::Scrolling);
    engine::ArtRegistry::define("background1", paintBackground1, ArtCaching::Scrolling);
    engine::ArtRegistry::define("background2", paintBackground2, ArtCaching::Scrolling);
    engine::ArtRegistry::define("background3", paintBackground3, ArtCaching::Scrolling);
}

}  // namespace velmora::art
