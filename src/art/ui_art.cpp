// Interface icons, sized in canvas pixels: the result stars, the level lock,
// the shop's upgrade icons and the glyphs of the buttons. Glyphs are white
// with the dark outline, so they read on any button colour and take the
// sprite's colour as a tint.
#include <array>
#include <cmath>

#include "art/art_themes.hpp"
#include "platform/render/art_registry.hpp"

namespace velmora::art {

namespace {

using engine::Affine;
using engine::Rect;
using engine::Vec2;
namespace pal = velmora::palette;

using Figure = void (*)(Brush&, const engine::ArtContext&);

// Defines an icon drawn in its unit square (spanning +-0.5 of its smaller side).
void defineIcon(const char* name, Figure figure,
                engine::ArtCaching caching = engine::ArtCaching::Static) {
    // The lambda copies the plain function pointer, so nothing it holds dies when this call
    // returns.
    engine::ArtRegistry::define(
        name,
        [figure](engine::Painter& p, const engine::ArtContext& ctx) {
            if (!drawable(ctx.size)) {
                return;
            }
            Brush b(p, ctx.tint, palette::kBrushStyle);
            float s = minSide(ctx.size);
            // Figures work in fractions of the icon: with s = 64, a width of 0.5 covers 32 canvas
            // pixels. A wide sprite keeps the icon square instead of stretching it.
            Brush::Frame unit(b, Affine::scale({s, s}));
            figure(b, ctx);
        },
        caching);
}

void starIcon(Brush& b, const engine::ArtContext&) {
    b.shinyStar({0.0f, -0.02f}, 0.46f, 5, 0.0f, pal::kGold);
}

// Three stars, largest first, since each covers the middle of the one before. The backing star
// grows more at the tips (1.7 outlines) than at the inner corners (1), because a sharp tip needs a
// longer reach for a band of similar width.
void starEmptyIcon(Brush& b, const engine::ArtContext&) {
    float ow = b.outlineFor(0.7f);
    b.star({0.0f, -0.02f}, 0.46f + ow * 1.7f, 0.23f + ow, 5, 0.0f, pal::kOutline.withAlpha(0.7f));
    b.star({0.0f, -0.02f}, 0.46f, 0.23f, 5, 0.0f, pal::kSteel.dark);
    b.star({0.0f, -0.02f}, 0.34f, 0.17f, 5, 0.0f, pal::kSteel.base.withAlpha(0.8f));
}

// Painted back to front: the shackle's dark backing, its silver, then the body, whose top edge at
// 0.06 hides the leg ends at -0.02.
void lockIcon(Brush& b, const engine::ArtContext&) {
    float ow = b.outlineFor(0.27f);
    // The backing of both legs and the bow goes down before any silver; backing the bow later
    // would put a dark mark across the finished legs where they meet.
    for (float side : {-1.0f, 1.0f}) {
        b.rect({side * 0.2f - 0.045f - ow, -0.02f, 0.09f + 2.0f * ow, 0.15f}, pal::kOutline);
    }
    b.arc({0.0f, 0.12f}, 0.2f, 0.0f, 180.0f, 0.09f + 2.0f * ow, pal::kOutline);
    for (float side : {-1.0f, 1.0f}) {
        b.rect({side * 0.2f - 0.045f, -0.02f, 0.09f, 0.15f}, pal::kSilver.base);
    }
    // Radius and width match the legs: 0.2 plus or minus 0.045 gives 0.155 to 0.245, the same span
    // as a leg. The legs reach 0.13, just past the bow's ends at 0.12, so no gap shows.
    b.arc({0.0f, 0.12f}, 0.2f, 0.0f, 180.0f, 0.09f, pal::kSilver.base);
    b.arc({0.0f, 0.12f}, 0.21f, 60.0f, 150.0f, 0.025f, pal::kSilver.light);
    b.box({-0.33f, -0.44f, 0.66f, 0.5f}, 0.1f, pal::kGold);
    b.circle({0.0f, -0.14f}, 0.065f, pal::kOutline);
    b.triangle({-0.045f, -0.16f}, {0.045f, -0.16f}, {0.0f, -0.31f}, pal::kOutline);
}

void candyIcon(Brush& b, const engine::ArtContext&) {
    drawCandy(b, 0.8f);
}

void monsterIcon(Brush& b, const engine::ArtContext&) {
    drawGrumpyBlob(b, 0.0f, false);
}

void magnetIcon(Brush& b, const engine::ArtContext&) {
    // This frame nests inside the unit square's, so the lift is a twentieth of the icon's side at
    // whatever size it is drawn.
    Brush::Frame f(b, Affine::translate({0.0f, 0.05f}));
    drawMagnet(b);
}

// The one figure here that uses its context, for the time, hence its Animated registration in
// defineUiArt.
void shieldIcon(Brush& b, const engine::ArtContext& ctx) {
    // Wrapped before the narrowing to float, so the number stays small enough to keep its fine
    // steps however long the game runs.
    drawShieldBubble(b, static_cast<float>(std::fmod(ctx.time, 360.0)));
}

void multiplierIcon(Brush& b, const engine::ArtContext&) {
    b.ball({0.0f, 0.0f}, 0.44f, pal::kLemon);
    b.ring({0.0f, 0.0f}, 0.34f, 0.03f, pal::kLemon.dark);
    // A bare "x": the factor itself changes with the level, and the shop says it.
    float w = 0.1f;
    b.stick({-0.17f, 0.17f}, {0.17f, -0.17f}, w, pal::kWhite);
    b.stick({-0.17f, -0.17f}, {0.17f, 0.17f}, w, pal::kWhite);
}

void bonusIcon(Brush& b, const engine::ArtContext&) {
    // A present with a bow.
    for (float side : {-1.0f, 1.0f}) {
        // Each loop is tilted about its own centre and then moved out; multiplying both by `side`
        // makes the pair mirror images. They come first so that the lid covers their lower parts.
        Brush::Frame f(b, Affine::translate({side * 0.1f, 0.2f}) * Affine::rotate(side * -30.0f));
        b.ballEllipse({0.0f, 0.0f}, {0.13f, 0.08f}, pal::kMint);
    }
    b.box({-0.36f, -0.44f, 0.72f, 0.5f}, 0.06f, pal::kPink);
    b.box({-0.4f, 0.02f, 0.8f, 0.16f}, 0.05f, pal::kPink);
    // The ribbon ends at -0.44 + 0.62 = 0.18, level with the top of the lid (0.02 + 0.16). It must
    // follow both boxes to show on them, and the knot then hides where it meets the loops.
    b.rect({-0.07f, -0.44f, 0.14f, 0.62f}, pal::kMint.base);
    b.rect({-0.02f, -0.44f, 0.04f, 0.62f}, pal::kMint.light);
    b.ball({0.0f, 0.2f}, 0.06f, pal::kMint);
}

// A warning sign: a rounded red triangle with a white "!", for what kills.
void warningIcon(Brush& b, const engine::ArtContext&) {
    std::array<Vec2, 3> sign{Vec2{0.0f, 0.44f}, Vec2{-0.46f, -0.36f}, Vec2{0.46f, -0.36f}};
    b.outlinedPolygon(sign, pal::kEmber.base);
    // The lighter face stops further from the right corner (0.3 of 0.46) than from the left
    // (0.34), leaving the wider shaded edge on the right.
    std::array<Vec2, 3> lit{Vec2{0.0f, 0.34f}, Vec2{-0.34f, -0.26f}, Vec2{0.3f, -0.26f}};
    b.polygon(lit, pal::kEmber.light.withAlpha(0.35f));
    b.stick({0.0f, 0.16f}, {0.0f, -0.08f}, 0.1f, pal::kWhite);
    b.circle({0.0f, -0.2f}, 0.055f, pal::kWhite);
}

// A chunky arrow pointing up, turned by `turn` degrees.
void arrow(Brush& b, float turn) {
    // Shading is drawn inside the turned frame too, so the dark edge at the right and foot of the
    // upward arrow lies at the left and top of the downward one.
    Brush::Frame f(b, Affine::rotate(turn));
    std::array<Vec2, 3> head{Vec2{0.0f, 0.44f}, Vec2{-0.38f, 0.02f}, Vec2{0.38f, 0.02f}};
    std::array<Vec2, 4> shaft{Vec2{-0.15f, 0.05f}, Vec2{-0.15f, -0.4f}, Vec2{0.15f, -0.4f},
                              Vec2{0.15f, 0.05f}};
    b.outlinedPolygon(shaft, pal::kGlyph.dark);
    b.outlinedPolygon(head, pal::kGlyph.dark);
    // Filled again without an outline to wipe away the head's outline where it crosses the shaft;
    // the two then read as one shape. They overlap between 0.02 and 0.05, so no seam opens.
    b.polygon(shaft, pal::kGlyph.dark);
    std::array<Vec2, 4> shaftLit{Vec2{-0.15f, 0.05f}, Vec2{-0.15f, -0.33f}, Vec2{0.08f, -0.33f},
                                 Vec2{0.08f, 0.05f}};
    b.polygon(shaftLit, pal::kGlyph.base);
    std::array<Vec2, 3> headLit{Vec2{0.0f, 0.38f}, Vec2{-0.32f, 0.06f}, Vec2{0.28f, 0.06f}};
    b.polygon(headLit, pal::kGlyph.base);
}

void arrowUpIcon(Brush& b, const engine::ArtContext&) {
    arrow(b, 0.0f);
}

void arrowDownIcon(Brush& b, const engine::ArtContext&) {
    arrow(b, 180.0f);
}

void pauseIcon(Brush& b, const engine::ArtContext&) {
    // The bars span -0.3 to -0.1 and 0.1 to 0.3, so the gap is as wide as a bar.
    b.box({-0.3f, -0.38f, 0.2f, 0.76f}, 0.07f, pal::kGlyph);
    b.box({0.1f, -0.38f, 0.2f, 0.76f}, 0.07f, pal::kGlyph);
}

void playIcon(Brush& b, const engine::ArtContext&) {
    // Set off to the right on purpose: the corners average to x = -0.04, so the triangle's weight
    // sits near the middle although its box does not.
    std::array<Vec2, 3> tri{Vec2{-0.26f, 0.4f}, Vec2{0.4f, 0.0f}, Vec2{-0.26f, -0.4f}};
    b.outlinedPolygon(tri, pal::kGlyph.dark);
    std::array<Vec2, 3> lit{Vec2{-0.26f, 0.4f}, Vec2{0.36f, 0.03f}, Vec2{-0.26f, -0.3f}};
    b.polygon(lit, pal::kGlyph.base);
}

void restartIcon(Brush& b, const engine::ArtContext&) {
    // Round the clock from the top right, with the arrow head where it began.
    constexpr float kStart = 70.0f;
    constexpr float kR = 0.27f;
    // The sweep from 70 to 345 degrees leaves an 85 degree gap, which gives the arrow head room.
    b.outlinedArc({0.0f, 0.0f}, kR, kStart, kStart + 275.0f, 0.12f, pal::kGlyph.base);
    Vec2 out = polar(kStart, 1.0f);
    // `out` turned a quarter clockwise: the direction along the ring that leads from the arc's
    // start into the gap.
    Vec2 ahead{out.y, -out.x};
    // The head's base sits 0.04 back over the stroke, so it hides the arc's blunt end. Its tip
    // then lies 0.2 - 0.04 = 0.16 past the start.
    Vec2 end = out * kR - ahead * 0.04f;
    std::array<Vec2, 3> head{end + out * 0.18f, end + ahead * 0.2f, end - out * 0.18f};
    b.outlinedPolygon(head, pal::kGlyph.base);
}

void menuIcon(Brush& b, const engine::ArtContext&) {
    for (int i = 0; i < 3; ++i) {
        // Centres fall at 0.22, 0 and -0.22; with bars 0.14 high, 0.08 stays free between them.
        float y = 0.22f - 0.22f * static_cast<float>(i);
        b.box({-0.36f, y - 0.07f, 0.72f, 0.14f}, 0.07f, pal::kGlyph);
    }
}

void nextIcon(Brush& b, const engine::ArtContext&) {
    // The tip at 0.18 stops just short of the bar at 0.2, and the pair together spans -0.34 to
    // 0.36, close to centred.
    std::array<Vec2, 3> tri{Vec2{-0.34f, 0.36f}, Vec2{0.18f, 0.0f}, Vec2{-0.34f, -0.36f}};
    b.outlinedPolygon(tri, pal::kGlyph.dark);
    std::array<Vec2, 3> lit{Vec2{-0.34f, 0.36f}, Vec2{0.14f, 0.03f}, Vec2{-0.34f, -0.26f}};
    b.polygon(lit, pal::kGlyph.base);
    b.box({0.2f, -0.36f, 0.16f, 0.72f}, 0.06f, pal::kGlyph);
}

void closeIcon(Brush& b, const engine::ArtContext&) {
    float w = 0.16f;
    b.stick({-0.3f, -0.3f}, {0.3f, 0.3f}, w, pal::kGlyph.base);
    b.stick({-0.3f, 0.3f}, {0.3f, -0.3f}, w, pal::kGlyph.base);
}

}  // namespace

// Entries without a third argument are registered as Static, so a figure changed to depend on the
// context's time needs Animated here as well.
void defineUiArt() {
    defineIcon("star", starIcon);
    defineIcon("starEmpty", starEmptyIcon);
    defineIcon("lock", lockIcon);
    defineIcon("iconCandy", candyIcon);
    defineIcon("iconMonster", monsterIcon);
    defineIcon("iconMagnet", magnetIcon);
    defineIcon("iconShield", shieldIcon, engine::ArtCaching::Animated);  // it twinkles
    defineIcon("iconMultiplier", multiplierIcon);
    defineIcon("iconBonus", bonusIcon);
    defineIcon("iconWarning", warningIcon);
    defineIcon("arrowUp", arrowUpIcon);
    defineIcon("arrowDown", arrowDownIcon);
    defineIcon("pause", pauseIcon);
    defineIcon("play", playIcon);
    defineIcon("restart", restartIcon);
    defineIcon("menu", menuIcon);
    defineIcon("next", nextIcon);
    defineIcon("close", closeIcon);
}

}  // namespace velmora::art
