// What the runner collects: wrapped candies that twinkle, the magnet and
// the shield bubble, the auras they put around the runner while they last,
// and the checkered finish arch.
#include <array>
#include <cmath>

#include "art/art_themes.hpp"
#include "platform/render/art_registry.hpp"

namespace velmora::art {

namespace {

using engine::Affine;
using engine::Color;
using engine::Rect;
using engine::Vec2;
namespace pal = velmora::palette;

// A short flash once every few seconds, at a steady offset per candy.
float twinkle(double time, float offset) {
    // The offset is scaled by the period, so 0.5 starts a candy 1.3 seconds into its 2.6-second
    // cycle, and candies with different offsets do not flash together.
    float t = cycle(time + offset * 2.6, 2.6);
    // The flash takes the first 22% of the cycle, about 0.57 seconds, rising and falling along
    // half a sine wave. Outside it the result is a literal zero, which candyPose relies on.
    return t < 0.22f ? std::sin(t / 0.22f * kPi) : 0.0f;
}

// Painter and pose check both get the flash from here, so they cannot disagree about when the
// candy is still.
float candyTwinkle(const engine::ArtContext& ctx) {
    return twinkle(ctx.time, idleOffset(ctx.object));
}

void paintCandy(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    // Everything inside is drawn in units of s: with s = 40 the candy's ball of radius 0.25 comes
    // out 10 wide from centre to edge.
    Brush::Frame unit(b, Affine::scale({s, s}));
    drawCandy(b, candyTwinkle(ctx));
}

// Between its flashes a candy looks the same every frame: that pose is kept.
bool candyPose(const engine::ArtContext& ctx, engine::ArtPose&) {
    // Exact comparison works because twinkle returns 0.0f itself between flashes, not a rounded
    // small number. The pose is left untouched, as there is only one to keep.
    return candyTwinkle(ctx) == 0.0f;
}

void paintMagnet(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    float bob = std::sin(cycle(ctx.time, 1.6) * 2.0f * kPi) * 0.04f;
    Brush::Frame unit(b, Affine::scale({s, s}) * Affine::translate({0.0f, bob}));
    // The pull: little arcs that pulse out of the poles.
    float pulse = cycle(ctx.time, 0.9);
    for (float side : {-1.0f, 1.0f}) {
        // These centres match drawMagnet: 0.21 is its kR and -0.4 the lower edge of its tips. Move
        // one and the other must follow.
        Vec2 c{side * 0.21f, -0.4f};
        // The arc grows from radius 0.07 to 0.14 while fading from full to nothing, so it has
        // vanished by the time the pulse restarts.
        b.arc(c, 0.07f + 0.07f * pulse, 200.0f, 340.0f, 0.025f,
              pal::kLemon.base.withAlpha(1.0f - pulse));
    }
    drawMagnet(b);
}

void paintShield(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    float bob = std::sin(cycle(ctx.time, 1.8) * 2.0f * kPi) * 0.035f;
    Brush::Frame unit(b, Affine::scale({s, s}) * Affine::translate({0.0f, bob}));
    // The remainder is taken in double before narrowing, since a float holding a long running time
    // would be too coarse for a smooth glint.
    drawShieldBubble(b, static_cast<float>(std::fmod(ctx.time, 360.0)));
}

void paintMagnetAura(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    Brush::Frame unit(b, Affine::scale({s, s}));
    b.glow({0.0f, 0.0f}, 0.5f, pal::kPink.base.withAlpha(0.3f));
    // Rings drifting outwards, as if the runner pulled the air in.
    for (int i = 0; i < 3; ++i) {
        // Each ring runs a third of the period behind the next; dividing by 3.0 keeps the fraction
        // that integer division would drop.
        float t = cycle(ctx.time + i / 3.0 * 1.2, 1.2);
        // The radius shrinks from 0.5 to 0.2, closing in on the runner. The opacity below is zero
        // at both ends, which hides the jump back to 0.5; halfway the ring is at 0.35 and
        // strongest.
        float r = 0.5f - 0.3f * t;
        float a = std::sin(t * kPi) * 0.85f;
        b.ring({0.0f, 0.0f}, r, 0.035f, pal::kLilac.dark.withAlpha(a));
    }
    float turn = cycle(ctx.time, 3.0) * 360.0f;
    for (int i = 0; i < 4; ++i) {
        Vec2 at = polar(turn + 90.0f * static_cast<float>(i), 0.44f);
        b.sparkle(at, 0.06f, pal::kLemon.light.withAlpha(0.9f));
    }
}

void paintShieldAura(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    Brush::Frame unit(b, Affine::scale({s, s}));
    float breathe = 0.5f + 0.5f * std::sin(cycle(ctx.time, 1.4) * 2.0f * kPi);
    // The sparkles below use this same radius, so they stay on the rim as it swells from 0.46 to
    // 0.475.
    float r = 0.46f + 0.015f * breathe;
    b.radial({0.0f, 0.0f}, r, pal::kSky.light.withAlpha(0.08f),
             pal::kSky.base.withAlpha(0.35f + 0.1f * breathe));
    b.ring({0.0f, 0.0f}, r, 0.035f, pal::kWhite.withAlpha(0.85f));
    b.ring({0.0f, 0.0f}, r + 0.027f, 0.016f, pal::kSky.dark.withAlpha(0.7f));
    b.arc({0.0f, 0.0f}, r * 0.8f, 105.0f, 160.0f, 0.04f, pal::kWhite.withAlpha(0.7f));
    float turn = -cycle(ctx.time, 2.5) * 360.0f;
    b.sparkle(polar(turn, r), 0.08f, pal::kWhite);
    b.sparkle(polar(turn + 160.0f, r), 0.05f, pal::kWhite.withAlpha(0.8f));
}

void drawCandyCane(Brush& b, float x, float bottom, float top, float width) {
    b.stick({x, bottom}, {x, top}, width, pal::kWhite);
    // Bands every so often, but never more than a few dozen on a very tall pole.
    float band = std::max(width * 1.4f, (top - bottom) / 80.0f);
    for (float y = bottom + band * 0.5f; y + band * 0.5f < top; y += band * 2.0f) {
        std::array<Vec2, 4> q{
            Vec2{x - width * 0.5f, y - band * 0.3f}, Vec2{x + width * 0.5f, y + band * 0.1f},
            Vec2{x + width * 0.5f, y + band * 0.7f}, Vec2{x - width * 0.5f, y + band * 0.3f}};
        b.polygon(q, pal::kBubblegum.base);
    }
}

// A checkered cloth of `cols` x `rows` squares from `left`, each column
// lifted by the wave as cloth in the wind.
void drawCheckers(Brush& b, Rect cloth, int cols, int rows, float wavePhase, float waveHeight) {
    // Both counts must be above zero, as they divide the cloth here.
    float cellW = cloth.w / static_cast<float>(cols);
    float cellH = cloth.h / static_cast<float>(rows);
    float ow = b.outlineFor(cloth.h);
    for (int col = 0; col < cols; ++col) {
        float dy = std::sin(wavePhase + 0.9f * static_cast<float>(col)) * waveHeight;
        float x = cloth.x + cellW * static_cast<float>(col);
        // Each column lays its own dark backing before its squares. The backing reaches half an
        // outline over the previous column's edge, leaving a thin dark line between columns, even
        // where the wave lifts them apart.
        b.rect({x - ow * 0.5f, cloth.y + dy - ow, cellW + ow, cloth.h + 2.0f * ow}, pal::kOutline);
        for (int row = 0; row < rows; ++row) {
            bool dark = (row + col) % 2 == 0;
            b.rect({x, cloth.y + dy + cellH * static_cast<float>(row), cellW, cellH},
                   dark ? pal::kCharcoal.base : pal::kWhite);
        }
    }
}

void paintFinish(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    Vec2 size = absSize(ctx.size);
    float hw = size.x * 0.5f;
    float hh = size.y * 0.5f;
    float wavePhase = cycle(ctx.time, 1.6) * 2.0f * kPi;
    // A 1 x 5 box is narrow (1 < 2) and gets the flag; a 3 x 5 box gets the arch.
    if (size.x < size.y * 0.4f) {
        // A narrow finish line: a candy-cane pole with a checkered flag
        // flying from its top, out over the way ahead.
        float pole = std::min(size.x * 0.3f, size.y * 0.05f);
        float top = hh - pole;
        drawCandyCane(b, 0.0f, -hh + pole * 0.5f, top, pole);
        b.ball({0.0f, top + pole * 0.2f}, pole * 0.8f, pal::kGold);
        float flagH = std::min(size.y * 0.2f, size.x * 1.2f);
        // The flag runs past the box on purpose of its layout: for 1 x 5, flagH is 1 and the cloth
        // spans x from 0.125 to 1.625, though the box ends at 0.5.
        Rect cloth{pole * 0.5f, top - flagH * 1.05f, flagH * 1.5f, flagH};
        drawCheckers(b, cloth, 4, 3, wavePhase, flagH * 0.06f);
        return;
    }
    float pole = std::min(size.x * 0.12f, size.y * 0.08f);
    float bannerH = std::min(size.y * 0.24f, size.x * 0.45f);
    float bannerTop = hh - pole * 0.8f;
    for (float side : {-1.0f, 1.0f}) {
        float x = side * (hw - pole * 0.9f);
        drawCandyCane(b, x, -hh + pole * 0.5f, bannerTop, pole);
        b.ball({x, hh - pole * 0.8f}, pole * 0.75f, pal::kGold);
    }
    // The checkered banner, two rows, waving column by column.
    float left = -hw + pole * 1.6f;
    float width = 2.0f * hw - pole * 3.2f;
    // Columns are chosen to make near-square cells, two rows high. For a 6 x 5 box the banner is
    // 4.72 by 1.2, so 4.72 / 0.6 rounds to 8 columns. The clamp keeps at least 2, and at most 16
    // on very wide arches, where cells stretch instead.
    int cols = std::clamp(static_cast<int>(std::lround(width / (bannerH * 0.5f))), 2, 16);
    drawCheckers(b, {left, bannerTop - bannerH, width, bannerH}, cols, 2, wavePhase,
                 bannerH * 0.07f);
}

}  // namespace

void drawCandy(Brush& b, float sparkle) {
    for (float side : {-1.0f, 1.0f}) {
        std::array<Vec2, 4> twist{Vec2{side * 0.15f, 0.07f}, Vec2{side * 0.46f, 0.21f},
                                  Vec2{side * 0.46f, -0.21f}, Vec2{side * 0.15f, -0.07f}};
        // The wrapper ends go down before the ball, which covers their inner edges at 0.15.
        b.outlinedPolygon(twist, pal::kMint.base);
        b.line({side * 0.43f, 0.15f}, {side * 0.43f, -0.15f}, 0.035f, pal::kMint.dark);
        b.line({side * 0.26f, 0.09f}, {side * 0.4f, 0.15f}, 0.03f, pal::kMint.light);
    }
    b.ball({0.0f, 0.0f}, 0.25f, pal::kPink);
    // The white swirl of a boiled sweet.
    std::array<Vec2, 9> swirl{};
    for (int i = 0; i < 9; ++i) {
        float t = static_cast<float>(i) / 8.0f;
        // Nine points, 70 degrees apart, wind clockwise through 560 degrees from radius 0.03 to
        // 0.19, staying inside the ball's 0.25.
        swirl[i] = polar(90.0f - 560.0f * t, 0.03f + 0.16f * t);
    }
    b.polyline(swirl, 0.035f, pal::kWhite.withAlpha(0.85f));
    if (sparkle > 0.0f) {
        b.sparkle({0.2f, 0.22f}, 0.16f * sparkle, pal::kWhite);
    }
}

void drawMagnet(Brush& b) {
    constexpr float kR = 0.21f;
    constexpr float kW = 0.15f;
    const Vec2 bend{0.0f, 0.05f};
    float ow = b.outlineFor(kW * 3.0f);
    // The horseshoe: an outlined half ring with straight legs.
    b.arc(bend, kR, 0.0f, 180.0f, kW + 2.0f * ow, pal::kOutline);
    for (float side : {-1.0f, 1.0f}) {
        // The legs end at -0.22 + 0.27 = 0.05, the height of the bend's centre, where the half
        // ring stops. Changing one means changing the other.
        b.rect({side * kR - kW * 0.5f - ow, -0.22f, kW + 2.0f * ow, 0.27f}, pal::kOutline);
    }
    b.arc(bend, kR, 0.0f, 180.0f, kW, pal::kBubblegum.base);
    for (float side : {-1.0f, 1.0f}) {
        b.rect({side * kR - kW * 0.5f, -0.22f, kW, 0.27f}, pal::kBubblegum.base);
    }
    b.arc(bend, kR + kW * 0.22f, 30.0f, 160.0f, kW * 0.25f, pal::kBubblegum.light);
    b.arc(bend, kR - kW * 0.3f, 10.0f, 170.0f, kW * 0.2f, pal::kBubblegum.dark);
    for (float side : {-1.0f, 1.0f}) {
        // The tip's top is at -0.21, overlapping the leg by 0.01 so no gap shows.
        Rect tip{side * kR - kW * 0.5f, -0.4f, kW, 0.19f};
        b.box(tip, 0.03f, pal::kSilver);
    }
}

void drawShieldBubble(Brush& b, float seconds) {
    b.glow({0.0f, 0.0f}, 0.5f, pal::kSky.light.withAlpha(0.5f));
    b.radial({0.0f, 0.0f}, 0.4f, pal::kSky.light.withAlpha(0.35f), pal::kSky.base.withAlpha(0.8f));
    b.ring({0.0f, 0.0f}, 0.4f, b.outlineFor(0.8f), pal::kOutlineSoft);
    b.ring({0.0f, 0.0f}, 0.37f, 0.025f, pal::kWhite.withAlpha(0.7f));
    // The crest inside the bubble.
    std::array<Vec2, 6> crest{Vec2{-0.17f, 0.17f}, Vec2{-0.17f, 0.02f}, Vec2{0.0f, -0.21f},
                              Vec2{0.17f, 0.02f},  Vec2{0.17f, 0.17f},  Vec2{0.0f, 0.2f}};
    b.outlinedPolygon(crest, pal::kMint.base);
    std::array<Vec2, 4> lit{Vec2{-0.11f, 0.13f}, Vec2{-0.11f, 0.03f}, Vec2{0.0f, -0.12f},
                            Vec2{0.0f, 0.14f}};
    b.polygon(lit, pal::kMint.light);
    b.arc({0.0f, 0.0f}, 0.3f, 105.0f, 160.0f, 0.045f, pal::kWhite.withAlpha(0.85f));
    // The glint swings between 0.2 and 1 and never goes out, about once every 1.26 seconds. This
    // local name hides the twinkle function above.
    float twinkle = 0.6f + 0.4f * std::sin(seconds * 5.0f);
    b.sparkle({0.26f, 0.25f}, 0.11f * twinkle, pal::kWhite);
}

void definePickupArt() {
    // Only the candy has still stretches worth keeping; the other painters here move with the time
    // on every frame.
    engine::ArtRegistry::definePosed("candy", paintCandy, candyPose);
    engine::ArtRegistry::define("magnet", paintMagnet);
    engine::ArtRegistry::define("shield", paintShield);
    engine::ArtRegistry::define("magnetAura", paintMagnetAura);
    engine::ArtRegistry::define("shieldAura", paintShieldAura);
    engine::ArtRegistry::define("finish", paintFinish);
}

}  // namespace velmora::art
