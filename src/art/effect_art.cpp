// Short effects: the burst of stars where a candy, a power-up or a creature
// was taken, and the puffs of dust where the runner lands. Both play once
// over half a second from the moment their object appears (effects come
// from a pool and are shown again and again, see AppearanceClock) and then
// draw nothing until they are shown again.
#include <array>
#include <cmath>
#include <memory>

#include "art/appearance_clock.hpp"
#include "art/art_themes.hpp"
#include "platform/render/art_registry.hpp"

namespace velmora::art {

namespace {

using engine::Affine;
using engine::Vec2;
namespace pal = velmora::palette;

constexpr double kEffectSeconds = 0.5;

float easeOut(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

void paintStars(AppearanceClock& clock, engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    double age = clock.age(ctx.object, ctx.gameTime, ctx.time);
    if (age >= kEffectSeconds) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    Brush::Frame unit(b, Affine::scale({s, s}));
    float t = static_cast<float>(age / kEffectSeconds);
    float out = easeOut(t);
    float fade = 1.0f - t * t;
    b.glow({0.0f, 0.0f}, 0.15f + 0.2f * out, pal::kWhite.withAlpha(0.9f * (1.0f - t)));
    b.ring({0.0f, 0.0f}, 0.1f + 0.32f * out, 0.04f * (1.0f - t), pal::kLemon.light.withAlpha(fade));
    constexpr int kStars = 7;
    for (int i = 0; i < kStars; ++i) {
        float angle = 90.0f + 360.0f / kStars * static_cast<float>(i);
        float reach = (i % 2 == 0 ? 0.42f : 0.32f) * out + 0.05f;
        float size = (i % 2 == 0 ? 0.12f : 0.095f) * (1.0f - 0.5f * t);
        Brush::Fade f(b, fade);
        Vec2 at = polar(angle, reach);
        float ow = b.outlineFor(size * 2.0f) * 0.7f;
        b.star(at, size + ow * 1.6f, size * 0.5f + ow, 5, angle + 200.0f * t, pal::kOutline);
        b.star(at, size, size * 0.5f, 5, angle + 200.0f * t, pal::kSprinkles[i % 5]);
    }
}

void paintDust(AppearanceClock& clock, engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    double age = clock.age(ctx.object, ctx.gameTime, ctx.time);
    if (age >= kEffectSeconds) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    Brush::Frame unit(b, Affine::scale({s, s}));
    float t = static_cast<float>(age / kEffectSeconds);
    float out = easeOut(t);
    Brush::Fade fade(b, 1.0f - t);
    // Puffs roll out to both sides along the ground and rise a little.
    constexpr std::array<float, 3> kReach{0.12f, 0.26f, 0.4f};
    for (float side : {-1.0f, 1.0f}) {
        for (std::size_t i = 0; i < kReach.size(); ++i) {
            float k = static_cast<float>(i);
            Vec2 at{side * (0.06f + kReach[i] * out), -0.34f + 0.06f * out + 0.04f * k * out};
            float r = (0.15f - 0.03f * k) * (0.7f + 0.5f * out);
            b.circle(at, r + b.outlineFor(r * 2.0f), pal::kOutlineSoft.withAlpha(0.3f));
            b.circle(at, r, pal::kCream.base);
            b.circle(at + Vec2{-r * 0.25f, r * 0.25f}, r * 0.5f, pal::kWhite);
        }
    }
}

}  // namespace

void defineEffectArt() {
    auto stars = std::make_shared<AppearanceClock>();
    engine::ArtRegistry::define(
        "effectStars",
        [stars](engine::Painter& p, const engine::ArtContext& ctx) { paintStars(*stars, p, ctx); });
    auto dust = std::make_shared<AppearanceClock>();
    engine::ArtRegistry::define(
        "effectHitGround",
        [dust](engine::Painter& p, const engine::ArtContext& ctx) { paintDust(*dust, p, ctx); });
}

}  // namespace velmora::art
