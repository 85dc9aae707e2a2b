// Springs: a base, a coil and a pad whose colour and arrow tell what the
// spring does (straight up, higher, much higher, down, a forward boost, a
// hop backwards). When the runner touches one the game fires the trigger
// "Jump" on its animator; the painter sees the trigger's count change and
// squashes the coil, then lets it bounce back over half a second.
#include <array>
#include <cmath>
#include <memory>

#include "art/anim_state.hpp"
#include "art/art_themes.hpp"
#include "art/trigger_watch.hpp"
#include "platform/render/art_registry.hpp"

namespace velmora::art {

namespace {

using engine::Affine;
using engine::Rect;
using engine::Vec2;
namespace pal = velmora::palette;

enum class Arrow { None, Up, DoubleUp, Down, Forward, Back };

struct SpringStyle {
    const char* name;
    pal::Shade pad;
    Arrow arrow;
    float coil;  // resting coil height, part of the sprite's height
};

constexpr std::array<SpringStyle, 6> kSprings{{
    {"spring", pal::kPink, Arrow::None, 0.42f},
    {"springUp", pal::kLemon, Arrow::Up, 0.42f},
    {"springUp2", pal::kFlame, Arrow::DoubleUp, 0.5f},
    {"springDown", pal::kLilac, Arrow::Down, 0.42f},
    {"springRight", pal::kSky, Arrow::Forward, 0.42f},
    {"springBack", pal::kMint, Arrow::Back, 0.42f},
}};

// How far the coil is squashed (negative) or stretched, `t` seconds after a launch.
float bounce(double t) {
    if (t >= 0.6) {
        return 0.0f;
    }
    return static_cast<float>(-0.45 * std::exp(-t * 6.0) * std::cos(t * 22.0));
}

void drawChevron(Brush& b, Vec2 at, float size, float turn) {
    Brush::Frame f(b, Affine::translate(at) * Affine::rotate(turn));
    std::array<Vec2, 3> v{Vec2{-size, -size * 0.5f}, Vec2{0.0f, size * 0.5f},
                          Vec2{size, -size * 0.5f}};
    b.outlinedPolyline(v, size * 0.55f, pal::kWhite);
}

void drawArrow(Brush& b, Arrow arrow, Vec2 at, float size) {
    switch (arrow) {
        case Arrow::None:
            return;
        case Arrow::Up:
            drawChevron(b, at, size, 0.0f);
            return;
        case Arrow::DoubleUp:
            drawChevron(b, at + Vec2{0.0f, -size * 0.4f}, size, 0.0f);
            drawChevron(b, at + Vec2{0.0f, size * 0.4f}, size, 0.0f);
            return;
        case Arrow::Down:
            drawChevron(b, at, size, 180.0f);
            return;
        case Arrow::Forward:
            drawChevron(b, at, size, -90.0f);
            return;
        case Arrow::Back:
            drawChevron(b, at, size, 90.0f);
            return;
    }
}

void paintSpring(const SpringStyle& style, TriggerWatch& watch, engine::Painter& painter,
                 const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    Vec2 size = absSize(ctx.size);
    float w = size.x;
    float h = size.y;
    AnimState anim(ctx.object);
    auto since = watch.secondsSince(ctx.object, anim.triggerCount("Jump"), ctx.gameTime);
    float coil = h * style.coil * (1.0f + (since ? bounce(*since) : 0.0f));
    float bottom = -h * 0.5f;
    float baseH = h * 0.12f;
    float padH = h * 0.2f;
    b.box({-w * 0.38f, bottom, w * 0.76f, baseH}, baseH * 0.4f, pal::kSteel);
    // The coil seen from the side: a dark core and rings of wire stacked on it.
    float coilBottom = bottom + baseH * 0.7f;
    b.rect({-w * 0.18f, coilBottom, w * 0.36f, coil}, pal::kOutline);
    constexpr int kRings = 4;
    float step = coil / static_cast<float>(kRings);
    for (int i = 0; i < kRings; ++i) {
        float y = coilBottom + step * (static_cast<float>(i) + 0.5f);
        float ringH = std::min(step * 0.62f, h * 0.09f);
        Rect ring{-w * 0.3f, y - ringH * 0.5f, w * 0.6f, ringH};
        float ow = b.outlineFor(ringH);
        b.roundRect({ring.x - ow, ring.y - ow, ring.w + 2.0f * ow, ring.h + 2.0f * ow},
                    ringH * 0.5f + ow, pal::kOutline);
        b.roundRect(ring, ringH * 0.5f, pal::kSilver.base);
        b.line({ring.x + ringH * 0.5f, y + ringH * 0.15f},
               {ring.x + ring.w - ringH * 0.5f, y + ringH * 0.15f}, ringH * 0.25f,
               pal::kSilver.light);
    }
    float padBottom = coilBottom + coil - padH * 0.15f;
    Rect pad{-w * 0.44f, padBottom, w * 0.88f, padH};
    b.box(pad, padH * 0.45f, style.pad);
    float arrowSize = std::min(w, h) * 0.12f;
    float arrowY = padBottom + padH + arrowSize * 0.9f;
    if (style.arrow == Arrow::DoubleUp) {
        arrowY -= arrowSize * 0.2f;
    }
    drawArrow(b, style.arrow, {0.0f, arrowY}, arrowSize);
}

}  // namespace

void defineSpringArt() {
    for (const SpringStyle& style : kSprings) {
        auto watch = std::make_shared<TriggerWatch>();
        engine::ArtRegistry::define(
            style.name, [&style, watch](engine::Painter& p, const engine::ArtContext& ctx) {
                paintSpring(style, *watch, p, ctx);
            });
    }
}

}  // namespace velmora::art
