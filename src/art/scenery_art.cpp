// The level's scenery: candy-striped platforms, the hint zones' debug
// outline, and each world's sky, background layers and ground (the world
// files, through scenery::defineWorld).
#include <array>
#include <cmath>
#include <string>

#include "art/scenery_kit.hpp"

namespace velmora::art {

namespace scenery {

// How far above and below its box a near layer may draw, in box heights.
constexpr float kLayerReach = 1.0f;

void defineWorld(std::string_view world, const GroundCells& ground, engine::ArtPainter sky,
                 engine::ArtPainter layer1, engine::ArtPainter layer2, engine::ArtPainter layer3) {
    auto name = [world](std::string_view base) { return worldArtName(base, world); };
    using engine::ArtCaching;
    // The ground's cells depend only on their size, and the layers' pictures
    // slide by their texture offsets: all are kept. The nearer layers' tree
    // crowns, spires and lamps' glows rise above their boxes, so their kept
    // pictures take in a box's height above and below.
    engine::ArtRegistry::define(
        name("ground"),
        [ground](engine::Painter& p, const engine::ArtContext& ctx) {
            paintGround(ground, false, p, ctx);
        },
        ArtCaching::Static);
    engine::ArtRegistry::define(
        name("groundTop"),
        [ground](engine::Painter& p, const engine::ArtContext& ctx) {
            paintGround(ground, true, p, ctx);
        },
        ArtCaching::Static);
    engine::ArtRegistry::define(name("background0"), std::move(sky), ArtCaching::Scrolling);
    engine::ArtRegistry::define(name("background1"), std::move(layer1), ArtCaching::Scrolling,
                                kLayerReach);
    engine::ArtRegistry::define(name("background2"), std::move(layer2), ArtCaching::Scrolling,
                                kLayerReach);
    engine::ArtRegistry::define(name("background3"), std::move(layer3), ArtCaching::Scrolling,
                                kLayerReach);
}

}  // namespace scenery

namespace {

using namespace scenery;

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

}  // namespace

void defineSceneryArt(const GameArtOptions& options) {
    using engine::ArtCaching;
    engine::ArtRegistry::define("platform", paintPlatform, ArtCaching::Static);
    engine::ArtRegistry::define("platform2", paintPlatform2, ArtCaching::Static);
    bool showZones = options.showHintZones;
    engine::ArtRegistry::define("hintZone",
                                [showZones](engine::Painter& p, const engine::ArtContext& ctx) {
                                    paintHintZone(showZones, p, ctx);
                                });
    defineMeadowArt();
    defineShoreArt();
    defineCliffsArt();
    defineCavesArt();
    defineCastleArt();
}

}  // namespace velmora::art
