// The creatures of the levels. Stompable ones are round plum blobs with
// grumpy faces; the ones that must be avoided are red and spiked, so the
// difference reads at a glance. Creatures face left, towards the runner.
#include <array>
#include <cmath>
#include <memory>

#include "art/anim_state.hpp"
#include "art/art_themes.hpp"
#include "art/trigger_watch.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/art_registry.hpp"

namespace velmora::art {

namespace {

using engine::Affine;
using engine::Color;
using engine::Vec2;
namespace pal = velmora::palette;

// A grumpy eye looking left at the runner, with a brow slanting down to the nose.
void angryEye(Brush& b, Vec2 at, float size, bool inner, bool blink, Color brow) {
    // The rim is no stroke: a dark ellipse, larger by this width, goes down first and the white
    // one then covers all but its edge, so the ellipses must keep their order.
    float ow = b.outlineFor(size * 2.0f);
    if (blink) {
        b.line(at + Vec2{-size, 0.0f}, at + Vec2{size, 0.0f}, size * 0.35f, pal::kInk);
    } else {
        b.ellipse(at, Vec2{size + ow, size * 1.1f + ow}, pal::kOutline);
        b.ellipse(at, {size, size * 1.1f}, pal::kWhite);
        // Pupil and glint sit left of the centre, which makes the eye look left. At size 0.08 the
        // pupil's centre is 0.028 to the left and its radius is 0.04, so it stays inside the
        // white.
        b.circle(at + Vec2{-size * 0.35f, -size * 0.15f}, size * 0.5f, pal::kInk);
        b.circle(at + Vec2{-size * 0.5f, size * 0.1f}, size * 0.17f, pal::kWhite);
    }
    // The brow's low end points at the middle of the face.
    float lowSide = inner ? 1.0f : -1.0f;
    // The low end lies at 0.9 of the size, under the eye's top at 1.1, so the brow cuts into the
    // white and gives the scowl. The left eye of a pair passes inner as true, which puts the low
    // end on its right; the right eye passes false.
    Vec2 low = at + Vec2{lowSide * size * 1.1f, size * 0.9f};
    Vec2 high = at + Vec2{-lowSide * size * 1.1f, size * 1.55f};
    b.line(low, high, size * 0.5f, brow);
}

// Draws the stompable blob and, after its trigger, the pop. The painter keeps nothing between
// calls itself; the shared watch remembers when each object's trigger count changed.
void paintEnemy(const std::shared_ptr<TriggerWatch>& burst, engine::Painter& painter,
                const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    AnimState anim(ctx.object);
    // After "Puk" the creature fades out (its burst clip swells and shrinks
    // it meanwhile); the game removes it soon after.
    constexpr double kPopSeconds = 0.5;
    // Empty as long as no firing has been noticed. The time is game time, while the wobble and the
    // blink below follow ctx.time.
    auto sincePop = burst->secondsSince(ctx.object, anim.triggerCount("Puk"), ctx.gameTime);
    // Past the half second nothing is drawn, so the blob doesn't return at full strength while its
    // object still exists.
    if (sincePop && *sincePop >= kPopSeconds) {
        return;
    }
    float popped = sincePop ? static_cast<float>(*sincePop / kPopSeconds) : 0.0f;
    bool popping = sincePop.has_value();
    // The pop jumps to 1.1 times the size and grows to 1.25. After 0.25 s popped is 0.5, so the
    // scale is 1.175 and the opacity 0.5.
    float grow = popping ? 1.1f + 0.15f * popped : 1.0f;
    // Frame and Fade act on the brush until their scope ends, so both need a name: an unnamed
    // temporary would end before the blob is drawn.
    Brush::Frame unit(b, Affine::scale({s * grow, s * grow}));
    Brush::Fade fade(b, popping ? 1.0f - popped : 1.0f);
    float offset = idleOffset(ctx.object);
    float wobble = std::sin((cycle(ctx.time, 0.9) + offset) * 2.0f * kPi);
    // The eyes are shut for the first 4% of a 4.1 second cycle, about 0.16 s. The object's offset
    // shifts the moment, so that creatures with different offsets don't blink together.
    bool blink = cycle(ctx.time + offset * 4.0, 4.1) < 0.04f;
    drawGrumpyBlob(b, wobble, blink);
}

// Draws the spiked creature from back to front: the spikes and feet come first so that the body
// hides their roots, and the face goes on last.
void paintEnemyTeren(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    Brush::Frame unit(b, Affine::scale({s, s}));
    float breathe = std::sin(cycle(ctx.time + idleOffset(ctx.object), 1.1) * 2.0f * kPi);
    Vec2 center{0.0f, -0.12f};
    // Width and height change in opposite directions, so the body seems to keep its volume as it
    // breathes.
    Vec2 radii{0.42f + 0.01f * breathe, 0.32f - 0.01f * breathe};
    // Steel spikes along the back: clearly nothing to land on.
    float ow = b.outlineFor(0.3f);
    for (int i = 0; i < 5; ++i) {
        // The five spikes stand at 25, 57.5, 90, 122.5 and 155 degrees, evenly to both sides of
        // straight up.
        float angle = 25.0f + 32.5f * static_cast<float>(i);
        Vec2 dir = polar(angle, 1.0f);
        // The root lies at 85% of the body's radii, inside the ellipse drawn later, so no gap
        // shows as the body breathes. The tip follows the same radii.
        Vec2 root = center + Vec2{dir.x * radii.x * 0.85f, dir.y * radii.y * 0.85f};
        Vec2 tip = center + Vec2{dir.x * (radii.x + 0.17f), dir.y * (radii.y + 0.2f)};
        Vec2 across{-dir.y, dir.x};
        Vec2 side = across * 0.09f;
        Vec2 wide = across * (0.09f + ow * 1.3f);
        // The outline reaches further past the tip than past the sides, since a sharp point would
        // otherwise look thinly rimmed.
        b.triangle(root + wide, tip + dir * ow * 2.0f, root - wide, pal::kOutline);
        b.triangle(root + side, tip, root - side, pal::kSilver.base);
        b.triangle(root + side * 0.2f, tip, root - side, pal::kSilver.dark);
    }
    for (float x : {-0.2f, 0.2f}) {
        b.ballEllipse({x, -0.42f}, {0.09f, 0.06f}, pal::kEmber);
    }
    b.ballEllipse(center, radii, pal::kEmber);
    angryEye(b, {-0.2f, -0.06f}, 0.065f, true, false, pal::kOutline);
    angryEye(b, {0.02f, -0.06f}, 0.065f, false, false, pal::kOutline);
    // A snarl with two fangs.
    b.roundRect({-0.22f, -0.27f, 0.2f, 0.07f}, 0.03f, pal::kInk);
    b.triangle({-0.2f, -0.2f}, {-0.16f, -0.2f}, {-0.18f, -0.25f}, pal::kWhite);
    b.triangle({-0.08f, -0.2f}, {-0.04f, -0.2f}, {-0.06f, -0.25f}, pal::kWhite);
}

// Draws the fly around a body that bobs by 0.05 of its size; the wings come first, so the body
// covers their roots.
void paintFly(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    float offset = idleOffset(ctx.object);
    float bob = std::sin((cycle(ctx.time, 1.3) + offset) * 2.0f * kPi) * 0.05f;
    // The rightmost transform applies first, so the bob is measured in units of the sprite and
    // scales with it.
    Brush::Frame unit(b, Affine::scale({s, s}) * Affine::translate({0.0f, bob}));
    float flap = std::fabs(std::sin(cycle(ctx.time, 0.09) * kPi));
    // Wings behind the body, beating fast.
    for (float side : {1.0f, -1.0f}) {
        // Each wing is squashed along its own length, then tilted, then moved to its shoulder. In
        // another order the beat would skew the tilted wing. The length runs from 0.45 to 1.
        Brush::Frame wing(b, Affine::translate({side * 0.06f, 0.14f}) *
                                 Affine::rotate(side * -25.0f) *
                                 Affine::scale({1.0f, 0.45f + 0.55f * flap}));
        b.ellipse({0.0f, 0.16f}, {0.14f, 0.2f}, pal::kOutlineSoft);
        b.ellipse({0.0f, 0.16f}, {0.12f, 0.18f}, pal::kSky.light.withAlpha(0.8f));
        b.ellipse({-0.03f, 0.2f}, {0.04f, 0.08f}, pal::kWhite.withAlpha(0.8f));
    }
    for (float x : {-0.08f, 0.06f}) {
        b.line({x, -0.2f}, {x - 0.03f, -0.32f}, 0.03f, pal::kOutline);
    }
    b.ballEllipse({0.02f, -0.04f}, {0.24f, 0.2f}, pal::kPlum);
    b.line({0.1f, -0.2f}, {0.16f, 0.1f}, 0.04f, pal::kLilac.base.withAlpha(0.8f));
    b.line({0.2f, -0.17f}, {0.24f, 0.0f}, 0.035f, pal::kLilac.base.withAlpha(0.8f));
    // Antennae and a big eye.
    b.line({-0.14f, 0.12f}, {-0.24f, 0.27f}, 0.025f, pal::kOutline);
    b.circle({-0.24f, 0.27f}, 0.035f, pal::kPlum.dark);
    bool blink = cycle(ctx.time + offset * 3.0, 3.3) < 0.05f;
    // There is just one eye, and passing false for inner turns the brow's low end left, to the
    // front of the head.
    angryEye(b, {-0.12f, -0.01f}, 0.08f, false, blink, pal::kPlum.dark);
    b.line({-0.22f, -0.14f}, {-0.12f, -0.16f}, 0.03f, pal::kInk);
}

void paintSpider(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    Brush::Frame unit(b, Affine::scale({s, s}));
    // The thread reaches far above, to whatever the spider hangs from.
    float threadTop = std::max(0.5f, 12.0f / s);
    b.line({0.0f, 0.1f}, {0.0f, threadTop}, b.px(1.6f), pal::kWhite.withAlpha(0.85f));
    float step = std::sin(cycle(ctx.time + idleOffset(ctx.object), 0.6) * 2.0f * kPi);
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 4; ++i) {
            float k = static_cast<float>(i);
            // Neighbouring legs move in opposite directions. Only the knee, the middle point,
            // takes the wiggle; hip and foot stay put.
            float wiggle = (i % 2 == 0 ? step : -step) * 0.025f;
            std::array<Vec2, 3> leg{Vec2{side * 0.12f, 0.02f - 0.06f * k},
                                    Vec2{side * (0.34f + 0.02f * k), 0.16f - 0.08f * k + wiggle},
                                    Vec2{side * (0.44f + 0.01f * k), -0.1f - 0.09f * k}};
            b.outlinedPolyline(leg, 0.035f, pal::kCharcoal.base);
        }
    }
    // Drawn after the thread and the legs, so that it hides the thread's lower end and the hips.
    b.ball({0.0f, -0.08f}, 0.25f, pal::kCharcoal);
    // The red mark on its back reads as a warning.
    std::array<Vec2, 4> mark{Vec2{0.0f, 0.12f}, Vec2{0.07f, 0.04f}, Vec2{0.0f, -0.04f},
                             Vec2{-0.07f, 0.04f}};
    b.polygon(mark, pal::kEmber.base);
    angryEye(b, {-0.08f, -0.12f}, 0.06f, true, false, pal::kInk);
    angryEye(b, {0.08f, -0.12f}, 0.06f, false, false, pal::kInk);
    b.triangle({-0.06f, -0.25f}, {-0.02f, -0.25f}, {-0.04f, -0.31f}, pal::kWhite);
    b.triangle({0.02f, -0.25f}, {0.06f, -0.25f}, {0.04f, -0.31f}, pal::kWhite);
}

void paintRoller(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    Brush::Frame unit(b, Affine::scale({s, s}));
    // The log and its spikes turn with the object; the light stays put.
    float ow = b.outlineFor(0.2f);
    constexpr int kSpikes = 8;
    for (int i = 0; i < kSpikes; ++i) {
        float angle = 360.0f / kSpikes * static_cast<float>(i);
        Vec2 dir = polar(angle, 1.0f);
        Vec2 side{-dir.y, dir.x};
        // The tips stay just inside the unit square's edge at 0.5, and the bases at 0.28 lie under
        // the log's radius of 0.34.
        Vec2 tip = dir * 0.49f;
        b.triangle(dir * 0.28f + side * (0.1f + ow), tip + dir * ow,
                   dir * 0.28f - side * (0.1f + ow), pal::kOutline);
        b.triangle(dir * 0.28f + side * 0.1f, tip, dir * 0.28f - side * 0.1f, pal::kSilver.base);
        b.triangle(dir * 0.28f, tip, dir * 0.28f - side * 0.1f, pal::kSilver.dark);
    }
    b.circle({0.0f, 0.0f}, 0.34f + ow, pal::kOutline);
    b.circle({0.0f, 0.0f}, 0.34f, pal::kWood.dark);
    b.circle({0.0f, 0.0f}, 0.3f, pal::kWood.base);
    b.ring({0.0f, 0.0f}, 0.2f, 0.03f, pal::kWood.dark);
    b.ring({0.0f, 0.0f}, 0.1f, 0.025f, pal::kWood.dark);
    b.line({0.12f, 0.04f}, {0.26f, 0.1f}, 0.03f, pal::kWood.dark);
    b.circle({0.0f, 0.0f}, 0.05f, pal::kWood.dark);
    // Undoes the object's own rotation for what follows, so the highlight stays at the upper left.
    // It has to come last, or other parts would stop turning too.
    Brush::Frame still(b, Affine::rotate(-ctx.object.transform().rotation()));
    b.radial({-0.12f, 0.14f}, 0.2f, pal::kWood.light.withAlpha(0.7f),
             pal::kWood.light.withAlpha(0.0f));
}

}  // namespace

// Draws the blob in a unit frame that the caller has set up. A wobble from -1 to 1 squashes and
// stretches it; the feet don't move.
void drawGrumpyBlob(Brush& b, float wobble, bool blink) {
    for (float x : {-0.17f, 0.17f}) {
        b.ballEllipse({x, -0.42f}, {0.1f, 0.065f}, pal::kPlum);
    }
    Vec2 radii{0.42f * (1.0f + 0.035f * wobble), 0.36f * (1.0f - 0.035f * wobble)};
    // The centre follows the height, so the underside stays at -0.44 for any wobble. At wobble 1
    // the height radius is 0.3474 and the centre drops from -0.08 to about -0.093; the face is
    // placed from the centre and moves along.
    Vec2 center{0.0f, -0.46f + radii.y + 0.02f};
    b.ballEllipse(center, radii, pal::kPlum);
    // A lighter tummy and two freckles of lilac.
    b.ellipse(center + Vec2{-0.04f, -0.14f}, {0.22f, 0.13f}, pal::kLilac.base.withAlpha(0.45f));
    b.circle(center + Vec2{0.25f, 0.12f}, 0.035f, pal::kLilac.light.withAlpha(0.6f));
    b.circle(center + Vec2{0.3f, 0.03f}, 0.025f, pal::kLilac.light.withAlpha(0.6f));
    angryEye(b, center + Vec2{-0.2f, 0.04f}, 0.075f, true, blink, pal::kOutline);
    angryEye(b, center + Vec2{0.03f, 0.04f}, 0.075f, false, blink, pal::kOutline);
    // A pouting frown with one tooth.
    std::array<Vec2, 5> frown{};
    for (int i = 0; i < 5; ++i) {
        // Five points from 30 to 150 degrees form an arch, whose ends hang down as a frown.
        frown[i] =
            center + Vec2{-0.09f, -0.24f} + polar(30.0f + 30.0f * static_cast<float>(i), 0.07f);
    }
    b.polyline(frown, 0.03f, pal::kInk);
    b.triangle(center + Vec2{-0.07f, -0.18f}, center + Vec2{-0.03f, -0.18f},
               center + Vec2{-0.05f, -0.22f}, pal::kWhite);
}

void defineCreatureArt() {
    // One watch serves all enemies, told apart by the object passed in. The registered lambda
    // holds a share of it, so it outlives this function.
    auto burst = std::make_shared<TriggerWatch>();
    engine::ArtRegistry::define(
        "enemy",
        [burst](engine::Painter& p, const engine::ArtContext& ctx) { paintEnemy(burst, p, ctx); });
    engine::ArtRegistry::define("enemyTeren", paintEnemyTeren);
    engine::ArtRegistry::define("fly", paintFly);
    engine::ArtRegistry::define("spider", paintSpider);
    engine::ArtRegistry::define("roller", paintRoller);
}

}  // namespace velmora::art
