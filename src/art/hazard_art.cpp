// Hazards: the cannon and its spinning star, boulders, bombs and the chain
// bomb's blast, lasers and moving stars. They are drawn in the warm, dark half of the palette
// (ember, flame, charcoal) so danger reads at a glance among the pastel pickups.
//
// Looks driven by the animator: the cannon's muzzle flashes after its
// trigger "run"; a chain bomb lights its fuse and blinks after "Active"; a
// moving star flares after "Active". Turning is left to the objects'
// transforms (the moving star's spin is its animation); only the cannon's
// star spins by itself, since nothing else turns it.
#include <array>
#include <cmath>
#include <memory>

#include "art/anim_state.hpp"
#include "art/appearance_clock.hpp"
#include "art/art_themes.hpp"
#include "art/trigger_watch.hpp"
#include "platform/render/art_registry.hpp"

namespace velmora::art {

namespace {

using engine::Affine;
using engine::Color;
using engine::Rect;
using engine::Vec2;
namespace pal = velmora::palette;

// The memory that the hazard painters need between draws, shared by all objects of their kinds.
// Each painter uses a field of its own, so the trigger counts of different arts never mix.
struct Watches {
    TriggerWatch cannonFired;
    TriggerWatch bombLit;
    TriggerWatch starFlared;
    AppearanceClock blastShown;
};

// Draws the barrel first and the wheel over it. The time since the last noticed shot drives only
// the flash at the muzzle.
void paintCannon(Watches& w, engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    Brush::Frame unit(b, Affine::scale({s, s}));
    AnimState anim(ctx.object);
    double since = w.cannonFired.secondsSince(ctx.object, anim.triggerCount("run"), ctx.gameTime)
                       .value_or(1e9);
    // The barrel points left, the way the cannon fires. (Its firing clip
    // kicks the whole cannon back; the painter adds the flash at the muzzle.)
    {
        // The tilt holds for the barrel, the bands and the flash, so the flash stays at the
        // muzzle. The braces end it before the wheel is drawn.
        Brush::Frame aim(b, Affine::rotate(-8.0f));
        b.ball({0.24f, 0.08f}, 0.1f, pal::kCharcoal);
        b.box({-0.4f, -0.06f, 0.66f, 0.3f}, 0.1f, pal::kCharcoal);
        b.box({-0.47f, -0.1f, 0.12f, 0.38f}, 0.05f, pal::kEmber);
        b.rect({-0.12f, -0.06f, 0.06f, 0.3f}, pal::kEmber.base);
        b.circle({-0.47f, 0.09f}, 0.08f, pal::kInk);
        if (since < 0.15) {
            // Falls from 1 to 0 over 0.15 s of game time. Halfway, flash is 0.5, the glow's
            // opacity 0.45 and the star's size 0.176.
            float flash = 1.0f - static_cast<float>(since / 0.15);
            b.glow({-0.56f, 0.07f}, 0.3f, pal::kFlame.light.withAlpha(0.9f * flash));
            b.shinyStar({-0.58f, 0.07f}, 0.16f * (0.6f + flash), 6, 15.0f, pal::kFlame);
        }
    }
    // A stout wooden wheel.
    b.circle({0.02f, -0.26f}, 0.2f + b.outlineFor(0.4f), pal::kOutline);
    b.circle({0.02f, -0.26f}, 0.2f, pal::kWood.dark);
    // Shifted up and to the left, so the darker rim beneath shows wider at the lower right, like a
    // shadow.
    b.circle({0.01f, -0.245f}, 0.17f, pal::kWood.base);
    for (int i = 0; i < 3; ++i) {
        // Each line runs right through the hub, so three of them at 30, 90 and 150 degrees make
        // six spokes.
        Vec2 d = polar(30.0f + 60.0f * static_cast<float>(i), 0.15f);
        b.line(Vec2{0.02f, -0.26f} - d, Vec2{0.02f, -0.26f} + d, 0.03f, pal::kWood.dark);
    }
    b.ball({0.02f, -0.26f}, 0.05f, pal::kSteel);
}

// Draws the flying star with its streaks and glow behind it. Nothing is remembered between draws:
// the spin comes straight from the game time.
void paintCannonball(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    Brush::Frame unit(b, Affine::scale({s, s}));
    // Streaks behind it: the star always flies left.
    for (int i = 0; i < 3; ++i) {
        float y = -0.14f + 0.14f * static_cast<float>(i);
        // The middle streak ends at 0.44 and the outer two at 0.5, so the tail looks ragged.
        b.line({0.22f, y}, {0.5f - 0.06f * static_cast<float>(i % 2), y}, 0.045f,
               pal::kFlame.light.withAlpha(0.55f));
    }
    b.glow({0.0f, 0.0f}, 0.5f, pal::kEmber.base.withAlpha(0.4f));
    // A spiky throwing star with a dark hub: hot and sharp, unlike the gold reward stars.
    float spin = cycle(ctx.gameTime, 0.4) * 360.0f;
    float ow = b.outlineFor(0.7f);
    // All layers share the spin, so their points line up. The outline grows more at the points
    // than in the notches, where the same width would look heavier.
    b.star({0.0f, 0.0f}, 0.44f + ow * 1.8f, 0.17f + ow, 6, spin, pal::kOutline);
    b.star({0.0f, 0.0f}, 0.44f, 0.17f, 6, spin, pal::kEmber.base);
    b.star({-0.02f, 0.03f}, 0.34f, 0.13f, 6, spin, pal::kFlame.base);
    b.star({-0.03f, 0.05f}, 0.18f, 0.08f, 6, spin, pal::kFlame.light);
    b.circle({0.0f, 0.0f}, 0.1f + ow, pal::kOutline);
    b.circle({0.0f, 0.0f}, 0.1f, pal::kCharcoal.base);
}

// Draws a boulder from fixed numbers, without any clock, so it looks the same on each draw at a
// given size.
void paintStone(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    Brush::Frame unit(b, Affine::scale({s, s}));
    // A lumpy but convex outline, the same for every boulder.
    constexpr std::array<float, 9> kLumps{0.46f, 0.42f, 0.45f, 0.4f, 0.44f,
                                          0.41f, 0.46f, 0.43f, 0.4f};
    std::array<Vec2, 9> rock{};
    std::array<Vec2, 9> lit{};
    for (std::size_t i = 0; i < rock.size(); ++i) {
        // Nine corners, 40 degrees apart, from 12 to 332. The arrays and kLumps must keep the same
        // length, as one index runs through all three.
        float angle = 12.0f + 40.0f * static_cast<float>(i);
        rock[i] = polar(angle, kLumps[i]);
        // The lit face is 85% of the outline's size and moved up and left, so the dark shade is
        // left showing at the lower right.
        lit[i] = Vec2{-0.04f, 0.05f} + polar(angle, kLumps[i] * 0.85f);
    }
    b.outlinedPolygon(rock, pal::kStone.dark);
    b.polygon(lit, pal::kStone.base);
    b.radial({-0.14f, 0.17f}, 0.22f, pal::kStone.light, pal::kStone.light.withAlpha(0.0f));
    std::array<Vec2, 4> crack{Vec2{0.12f, 0.3f}, Vec2{0.06f, 0.14f}, Vec2{0.14f, 0.04f},
                              Vec2{0.08f, -0.08f}};
    b.polyline(crack, 0.03f, pal::kStone.dark);
    b.line({0.14f, 0.04f}, {0.24f, -0.02f}, 0.025f, pal::kStone.dark);
    b.circle({-0.2f, -0.16f}, 0.04f, pal::kStone.dark.withAlpha(0.7f));
    b.circle({-0.06f, -0.26f}, 0.03f, pal::kStone.dark.withAlpha(0.7f));
}

// Hangs links from one height up to another along x = 0. Only whole links are drawn, so a rest
// shorter than one link stays open at the top.
void drawChain(Brush& b, float from, float to) {
    float link = 0.09f;
    // From 0.1 to 0.5 there is room for 0.4 / 0.09 = 4.4, so 4 links. If the upper end isn't above
    // the lower one the count is 0, and it never passes 12.
    int count = std::clamp(static_cast<int>((to - from) / link), 0, 12);
    for (int i = 0; i < count; ++i) {
        Vec2 c{0.0f, from + link * (static_cast<float>(i) + 0.5f)};
        // Links alternate between face on, with a hole, and edge on. Their half height of 0.06 is
        // more than half the spacing, so neighbours overlap like a real chain.
        Vec2 radii = i % 2 == 0 ? Vec2{0.04f, 0.06f} : Vec2{0.015f, 0.06f};
        b.ellipse(c, radii + Vec2{0.02f, 0.02f}, pal::kOutline);
        b.ellipse(c, radii, pal::kSteel.light);
        if (i % 2 == 0) {
            b.ellipse(c, {0.015f, 0.035f}, pal::kOutline);
        }
    }
}

// The fuse spark: flickering star and glow.
void drawSpark(Brush& b, Vec2 at, float size, double time) {
    // Ranges from 0.5 to 1. Even at 0.5 the points reach further than the notches, 0.5 against 0.4
    // of the size, so the star never turns inside out.
    float flick = 0.75f + 0.25f * std::sin(cycle(time, 0.13) * 2.0f * kPi);
    b.glow(at, size * 2.2f, pal::kFlame.light.withAlpha(0.8f));
    b.star(at, size * flick, size * 0.4f, 6, cycle(time, 0.5) * 360.0f, pal::kFlame.base);
    b.star(at, size * 0.6f * flick, size * 0.25f, 6, 30.0f, pal::kLemon.light);
}

void drawFuse(Brush& b, Vec2 from, Vec2 to) {
    // The inner points lead the fuse up out of the bomb and then to its tip from the left. Callers
    // place the spark themselves, so moving the tip means moving the spark too.
    std::array<Vec2, 4> fuse{from, from + Vec2{0.02f, 0.07f}, to + Vec2{-0.06f, -0.02f}, to};
    b.outlinedPolyline(fuse, 0.035f, pal::kWood.light);
}

// Draws a bomb of any centre and radius; blink runs from 0, no red at all, to 1, the full red
// glow.
void drawRoundBomb(Brush& b, Vec2 c, float r, const pal::Shade& body, float blink) {
    // The neck goes down before the ball, which hides its lower part.
    b.box({c.x - r * 0.3f, c.y + r * 0.8f, r * 0.6f, r * 0.38f}, r * 0.08f, pal::kSteel);
    b.ball(c, r, body);
    if (blink > 0.0f) {
        // A little smaller than the body, so the rim stays dark while the bomb flashes.
        b.circle(c, r * 0.92f, pal::kEmber.base.withAlpha(0.6f * blink));
    }
}

// Draws the hanging bomb. Once the trigger has been noticed it stays lit, as there is no end time
// here; the blast is a separate art.
void paintBombChain(Watches& w, engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    Brush::Frame unit(b, Affine::scale({s, s}));
    AnimState anim(ctx.object);
    auto since = w.bombLit.secondsSince(ctx.object, anim.triggerCount("Active"), ctx.gameTime);
    bool lit = since.has_value();
    // Once lit the bomb blinks faster and faster.
    float blink = 0.0f;
    if (lit) {
        // The rate is the average number of blinks per second since lighting: 6 after 1 s, and 14
        // from 3 s on, where the minimum stops its growth.
        double rate = 2.0 + std::min(*since, 3.0) * 4.0;
        // The light is either on or off. A threshold of 0.3 instead of 0 keeps it on for about 40%
        // of each blink.
        blink = std::sin(cycle(*since * rate, 1.0) * 2.0f * kPi) > 0.3f ? 1.0f : 0.0f;
    }
    float swing = std::sin(cycle(ctx.time + idleOffset(ctx.object), 2.4) * 2.0f * kPi) * 5.0f;
    // Read from right to left: the top of the chain moves to the origin, everything turns there,
    // and it moves back. So the bomb swings by up to 5 degrees about the point where it hangs.
    Brush::Frame hang(b, Affine::translate({0.0f, 0.5f}) * Affine::rotate(swing) *
                             Affine::translate({0.0f, -0.5f}));
    // The chain comes before the bomb, whose neck covers the lowest link.
    drawChain(b, 0.1f, 0.5f);
    drawRoundBomb(b, {0.0f, -0.16f}, 0.28f, pal::kCharcoal, blink);
    drawFuse(b, {0.06f, 0.2f}, {0.2f, 0.26f});
    if (lit) {
        drawSpark(b, {0.2f, 0.26f}, 0.09f, ctx.time);
    }
}

// The chain bomb's blast: a flickering ball of fire, too hot to touch. It
// bursts open over its first moments on show, then keeps burning.
void paintBombChainEnemy(Watches& w, engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    double age = w.blastShown.age(ctx.object, ctx.gameTime, ctx.time);
    // Opens from 0.55 of the size to full size in 0.15 s, passing 0.775 at the halfway point; the
    // minimum then holds it at 1.
    float open = static_cast<float>(std::min(1.0, 0.55 + age / 0.15 * 0.45));
    Brush::Frame unit(b, Affine::scale({s * open, s * open}));
    // Wrapped while still a double: a float would lose the fine steps of a large time and the fast
    // flicker would turn jerky.
    float t = static_cast<float>(std::fmod(ctx.time, 1000.0));
    // Stays between 0.84 and 1. The two waves have unrelated speeds, so the flicker doesn't look
    // like a regular beat.
    float flicker = 0.92f + 0.05f * std::sin(t * 31.0f) + 0.03f * std::sin(t * 57.0f + 2.0f);
    b.glow({0.0f, 0.0f}, 0.5f, pal::kFlame.base.withAlpha(0.55f));
    // Smoke puffs around the fire.
    for (int i = 0; i < 6; ++i) {
        // Six puffs, 60 degrees apart, each swaying by up to 20 degrees at its own phase.
        float angle = 30.0f + 60.0f * static_cast<float>(i) +
                      20.0f * std::sin(t * 2.0f + static_cast<float>(i));
        b.blob(polar(angle, 0.34f), 0.1f, pal::kSteel.light.withAlpha(0.6f));
    }
    float turn = cycle(ctx.time, 2.0) * 60.0f;
    float ow = b.outlineFor(0.8f);
    b.star({0.0f, 0.0f}, 0.44f * flicker + ow * 1.6f, 0.28f + ow, 9, turn, pal::kOutline);
    b.star({0.0f, 0.0f}, 0.44f * flicker, 0.28f, 9, turn, pal::kEmber.base);
    b.star({0.0f, 0.0f}, 0.34f * flicker, 0.21f, 9, turn + 20.0f, pal::kFlame.base);
    b.star({0.0f, 0.02f}, 0.22f * flicker, 0.14f, 7, -turn, pal::kLemon.base);
    b.glow({0.0f, 0.02f}, 0.14f, pal::kWhite.withAlpha(0.9f));
    // Sparks flung out.
    for (int i = 0; i < 5; ++i) {
        // Each spark flies from 0.3 to 0.48 in half a second while shrinking to nothing, and
        // starts 0.13 s apart from the next so they don't leave together.
        float k = cycle(ctx.time + i * 0.13, 0.5);
        Vec2 at = polar(72.0f * static_cast<float>(i) + 10.0f, 0.3f + 0.18f * k);
        b.sparkle(at, 0.06f * (1.0f - k), pal::kLemon.light);
    }
}

// Draws a bomb whose fuse burns from the start: no trigger is read, and the blink of 0 leaves out
// the red glow. The body, fuse and spark shake together by up to 2 degrees, four times a second.
void paintBombSmall(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    Brush::Frame unit(b, Affine::scale({s, s}));
    float jiggle = std::sin(cycle(ctx.time, 0.25) * 2.0f * kPi) * 2.0f;
    Brush::Frame shake(b, Affine::rotate(jiggle));
    drawRoundBomb(b, {-0.04f, -0.1f}, 0.3f, pal::kCharcoal, 0.0f);
    drawFuse(b, {0.04f, 0.28f}, {0.22f, 0.34f});
    drawSpark(b, {0.24f, 0.35f}, 0.1f, ctx.time);
}

// Draws the beam in the object's own units rather than in a unit square, since length and
// thickness vary separately and a single scale would distort the emitters.
void paintLaser(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    Vec2 size = absSize(ctx.size);
    // Drawn along x; a tall box is a vertical beam.
    bool vertical = size.y > size.x;
    float length = vertical ? size.y : size.x;
    float thick = vertical ? size.x : size.y;
    // With the long side turned onto x, the rest needs no vertical case. A square box counts as
    // horizontal.
    Brush::Frame turn(b, Affine::rotate(vertical ? 90.0f : 0.0f));
    float t = static_cast<float>(std::fmod(ctx.time, 1000.0));
    float flicker = 0.8f + 0.12f * std::sin(t * 47.0f) + 0.08f * std::sin(t * 113.0f + 1.3f);
    // An emitter takes at most a fifth of the length, so at least 60% is left for the beam. A 6 by
    // 0.5 laser gets caps of 0.45 and a beam of 5.1 starting at -2.55.
    float cap = std::min(thick * 0.9f, length * 0.2f);
    float half = length * 0.5f;
    float beamL = -half + cap;
    float beamW = length - 2.0f * cap;
    Color hot = pal::kEmber.base;
    for (float reach : {0.5f, 0.25f}) {
        // The flicker stays between 0.6 and 1, so the wider glow reaches at most half the
        // thickness and keeps inside the box.
        float glowH = thick * reach * flicker;
        // The two halves mirror each other, with the strong colour on the axis and clear at the
        // outer edge.
        b.gradient({beamL, 0.0f, beamW, glowH}, hot.withAlpha(0.6f), hot.withAlpha(0.0f));
        b.gradient({beamL, -glowH, beamW, glowH}, hot.withAlpha(0.0f), hot.withAlpha(0.6f));
    }
    // The core takes only 15% of the flicker, so it stays nearly steady while the glow around it
    // shivers.
    float core = thick * 0.2f * (0.85f + 0.15f * flicker);
    b.rect({beamL, -core, beamW, 2.0f * core}, pal::kEmber.light);
    b.rect({beamL, -core * 0.45f, beamW, core * 0.9f}, pal::kWhite);
    // Hot spots running along the beam.
    float run = cycle(ctx.time, 0.7);
    for (int i = 0; i < 3; ++i) {
        // Three spots, a third of the beam apart. The remainder sends each one back to the start
        // when it passes the end.
        float x = beamL + beamW * std::fmod(run + static_cast<float>(i) / 3.0f, 1.0f);
        b.ellipse({x, 0.0f}, {core * 2.5f, core * 1.3f}, pal::kWhite.withAlpha(0.5f));
    }
    // Emitters at both ends.
    for (float side : {-1.0f, 1.0f}) {
        // Centred half a cap inside the end, so the emitter's outer edge meets the end of the box.
        // Being drawn last, the emitters cover the ends of the beam.
        float x = side * (half - cap * 0.5f);
        b.box({x - cap * 0.5f, -thick * 0.45f, cap, thick * 0.9f}, cap * 0.2f, pal::kCharcoal);
        b.circle({x + side * -cap * 0.1f, 0.0f}, cap * 0.22f, hot);
        b.glow({x, 0.0f}, cap * 0.6f, pal::kPink.light.withAlpha(0.7f * flicker));
    }
}

// Draws the star with a slow pulse in its glow and a flare after the trigger. The spin isn't drawn
// here, so the face turns with the object.
void paintMovingStar(Watches& w, engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    float s = minSide(ctx.size);
    Brush::Frame unit(b, Affine::scale({s, s}));
    AnimState anim(ctx.object);
    double since = w.starFlared.secondsSince(ctx.object, anim.triggerCount("Active"), ctx.gameTime)
                       .value_or(1e9);
    // Falls from 1 to 0 over 0.6 s of game time, and is 0 as well when no trigger has been
    // noticed.
    float flare = since < 0.6 ? 1.0f - static_cast<float>(since / 0.6) : 0.0f;
    float pulse = 0.5f + 0.5f * std::sin(cycle(ctx.time, 1.0) * 2.0f * kPi);
    // At the peak of both pulse and flare the opacity is 0.3 + 0.2 + 0.4 = 0.9, still short of
    // solid.
    b.glow({0.0f, 0.0f}, 0.5f, pal::kEmber.light.withAlpha(0.3f + 0.2f * pulse + 0.4f * flare));
    b.shinyStar({0.0f, 0.0f}, 0.42f + 0.05f * flare, 6, 0.0f, pal::kEmber);
    fierceEye(b, {-0.08f, 0.02f}, 0.06f);
    fierceEye(b, {0.08f, 0.02f}, 0.06f);
    b.roundRect({-0.06f, -0.12f, 0.12f, 0.04f}, 0.02f, pal::kInk);
}

}  // namespace

// Draws an eye under a heavy slanting lid. The sign of at.x decides the slant, so the face must be
// centred on x = 0 in the current frame; an eye at exactly 0 counts as a right one.
void fierceEye(Brush& b, Vec2 at, float size) {
    float ow = b.outlineFor(size * 2.0f);
    b.circle(at, size + ow, pal::kOutline);
    b.circle(at, size, pal::kWhite);
    b.circle(at + Vec2{0.0f, -size * 0.15f}, size * 0.5f, pal::kInk);
    std::array<Vec2, 4> lid{at + Vec2{-size - ow, size * 1.1f}, at + Vec2{size + ow, size * 1.1f},
                            at + Vec2{size + ow, size * 0.2f * (at.x < 0.0f ? -1.0f : 3.0f)},
                            at + Vec2{-size - ow, size * 0.2f * (at.x < 0.0f ? 3.0f : -1.0f)}};
    b.polygon(lid, pal::kOutline);
}

void defineHazardArt() {
    // One set of watches is held jointly by the four lambdas that capture it, so it lives as long
    // as any of them stays registered. The other three painters need no memory and are registered
    // as plain functions.
    auto watches = std::make_shared<Watches>();
    engine::ArtRegistry::define("cannon",
                                [watches](engine::Painter& p, const engine::ArtContext& ctx) {
                                    paintCannon(*watches, p, ctx);
                                });
    engine::ArtRegistry::define("cannonball", paintCannonball);
    engine::ArtRegistry::define("stone", paintStone);
    engine::ArtRegistry::define("bombChain",
                                [watches](engine::Painter& p, const engine::ArtContext& ctx) {
                                    paintBombChain(*watches, p, ctx);
                                });
    engine::ArtRegistry::define("bombChainEnemy",
                                [watches](engine::Painter& p, const engine::ArtContext& ctx) {
                                    paintBombChainEnemy(*watches, p, ctx);
                                });
    engine::ArtRegistry::define("bombSmall", paintBombSmall);
    engine::ArtRegistry::define("laser", paintLaser);
    engine::ArtRegistry::define("movingStar",
                                [watches](engine::Painter& p, const engine::ArtContext& ctx) {
                                    paintMovingStar(*watches, p, ctx);
                                });
}

}  // namespace velmora::art
