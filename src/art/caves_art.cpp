// The truffle caves, lit by what grows and hangs in them: a dark vault with
// stalactites and faint crystals far away, truffle pillars hung with glowing
// jelly, rock candy crystals and bonbon lanterns, the timber of the old mine
// with jelly mushrooms, and truffle ground under a dusting of cocoa.
#include "art/scenery_kit.hpp"

namespace velmora::art {

namespace {

using namespace scenery;

// The far layers fade toward kAir: haze is 0.55 on the humps, 0.45 on the pillars, 0.25 in the
// crystal layer and 0.1 on the mine frame, so a lower value reads as nearer.
constexpr Color kVaultTop = Color::hex(0x2a1c30);
constexpr Color kAir = Color::hex(0x5e4060);
constexpr pal::Shade kTruffle{Color::hex(0x5a3530), Color::hex(0x7c4d42), Color::hex(0x3c221f)};
constexpr pal::Shade kCocoa{Color::hex(0x9a6549), Color::hex(0xc28b68), Color::hex(0x6e4331)};
constexpr pal::Shade kJellyTeal{Color::hex(0x5fe3cf), Color::hex(0xb8fff2), Color::hex(0x2fa896)};
constexpr pal::Shade kJellyPink{Color::hex(0xff86c4), Color::hex(0xffc6e3), Color::hex(0xd24e93)};
constexpr pal::Shade kRockCandy{Color::hex(0xc9a8ff), Color::hex(0xeee2ff), Color::hex(0x8e6ad8)};
constexpr Color kLantern = Color::hex(0xffd77a);

void drawVault(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    float w = l.w;
    b.gradient(l.box(), kAir, kVaultTop);
    // Far walls: humps of rock along the floor of the vault.
    for (Vec2 hump :
         {Vec2{0.1f, 0.3f}, Vec2{0.36f, 0.22f}, Vec2{0.6f, 0.34f}, Vec2{0.85f, 0.26f}}) {
        // Everything inside the callback is placed from x, so each copy comes out the same. The
        // 0.16 is a little more than the dome's half-width of 0.15, both as fractions of the
        // layer's width.
        l.place(hump.x, 0.16f, [&](float x, int) {
            b.dome({x, l.bottom}, {0.15f * w, hump.y * h}, hazed(kTruffle.base, kAir, 0.55f));
        });
    }
    // Stalactites hanging from the vault.
    for (int i = 0; i < 9; ++i) {
        // Each stalactite hangs in the middle of one of nine equal slots, from 0.056 for the first
        // to 0.944 for the last. With hash01 between 0 and 1 the half-width stays under 0.024,
        // less than half a slot, so neighbours do not touch.
        float u = (static_cast<float>(i) + 0.5f) / 9.0f;
        // The length and the width take different second arguments to hash01, so a long stalactite
        // is not bound to be a wide one.
        float len = 0.1f + 0.14f * hash01(i, 11);
        float half = 0.012f + 0.012f * hash01(i, 13);
        l.place(u, half, [&](float x, int) {
            // These are tinted toward kVaultTop rather than kAir, because they hang against the
            // dark end of the gradient.
            b.triangle({x - half * w, l.y(1.0f)}, {x + half * w, l.y(1.0f)}, {x, l.y(1.0f - len)},
                       hazed(kTruffle.dark, kVaultTop, 0.3f));
        });
    }
    // Crystals glimmering far off.
    for (int i = 0; i < 6; ++i) {
        // The offset of 0.2 puts these at 0.033, 0.2 and so on up to 0.867, out of step with the
        // stalactites.
        float u = (static_cast<float>(i) + 0.2f) / 6.0f;
        float v = 0.2f + 0.5f * hash01(i, 17);
        Color c = i % 2 == 0 ? kJellyTeal.base : kJellyPink.base;
        l.place(u, 0.03f, [&](float x, int) {
            b.glow({x, l.y(v)}, 0.05f * h, c.withAlpha(0.35f));
            b.circle({x, l.y(v)}, 0.008f * h, c.withAlpha(0.9f));
        });
    }
}

// A cluster of crystals, each a pointed six-sided prism, glowing.
void crystals(Brush& b, Vec2 foot, float height, const pal::Shade& c, float haze) {
    pal::Shade s = hazed(c, kAir, haze);
    // The glow goes down first so that the prisms stand in front of it; foot.y is passed along as
    // the ground level.
    glowAbove(b, foot + Vec2{0.0f, height * 0.45f}, height * 0.9f, foot.y, s.base.withAlpha(0.3f));
    struct Prism {
        // The offset dx, tall and wide are fractions of the cluster's height and lean is in
        // degrees, so one table serves clusters of every size.
        float dx, lean, tall, wide;
    };
    constexpr std::array<Prism, 4> kPrisms{{{-0.22f, -22.0f, 0.6f, 0.14f},
                                            {0.0f, -4.0f, 1.0f, 0.2f},
                                            {0.2f, 16.0f, 0.72f, 0.16f},
                                            {0.36f, 34.0f, 0.45f, 0.12f}}};
    for (const Prism& p : kPrisms) {
        float hw = p.wide * height * 0.5f;
        float t = p.tall * height;
        // A leaning prism is lifted by as much as its lower corner and its
        // outline would reach under the ground it grows from.
        float lift = hw * std::fabs(std::sin(p.lean * engine::kDegToRad)) + b.outlineFor(t);
        // The prism is turned about its own foot first and then moved into place, so the points
        // below are in its own upright frame. For the last prism at height 1, hw is 0.06 and the
        // lean 34 degrees, which lifts it by about 0.034 plus the outline. The frame ends with the
        // loop body, so leans do not add up from one prism to the next.
        Brush::Frame f(
            b, Affine::translate(foot + Vec2{p.dx * height, lift}) * Affine::rotate(p.lean));
        std::array<Vec2, 5> prism{Vec2{-hw, 0.0f}, Vec2{hw, 0.0f}, Vec2{hw, t * 0.8f},
                                  Vec2{0.0f, t}, Vec2{-hw, t * 0.8f}};
        b.outlinedPolygon(prism, s.base);
        // The lit face must stay inside the silhouette: at its left edge the prism is 0.96 t tall
        // and the face stops at 0.9 t, at its right edge 0.94 t against 0.78 t.
        std::array<Vec2, 4> face{Vec2{-hw * 0.2f, t * 0.05f}, Vec2{hw * 0.3f, t * 0.05f},
                                 Vec2{hw * 0.3f, t * 0.78f}, Vec2{-hw * 0.2f, t * 0.9f}};
        b.polygon(face, s.light.withAlpha(0.6f));
    }
}

// A round truffle pillar from the floor up, dusted with cocoa, hung with jelly.
void pillar(Brush& b, Rect r, float haze) {
    pal::Shade t = hazed(kTruffle, kAir, haze);
    // The roundness comes from two layers: the full block in the dark shade, then a lighter panel
    // from 8% to 78% of the width. That leaves a thin dark rim on the left and a broad shadow on
    // the right.
    softBlock(b, r, r.w * 0.35f, t.dark, 0.4f);
    b.roundRect({r.x + r.w * 0.08f, r.y, r.w * 0.7f, r.h * 0.98f}, r.w * 0.3f, t.base);
    // The crumbs depend only on i, so every pillar carries the same pattern, scaled to its own
    // rectangle.
    for (int i = 0; i < 7; ++i) {
        crumb(
            b,
            {r.x + r.w * (0.2f + 0.6f * hash01(i, 21)), r.y + r.h * (0.1f + 0.8f * hash01(i, 23))},
            r.w * 0.04f, hazed(kCocoa.light, kAir, haze));
    }
}

void drawPillars(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    float w = l.w;
    constexpr float kHaze = 0.45f;
    struct PillarAt {
        // u and width are fractions of the layer's width, height a fraction of its height. u marks
        // the pillar's middle, hence the half width taken off x below.
        float u, width, height;
    };
    constexpr std::array<PillarAt, 3> kPillars{
        {{0.12f, 0.08f, 0.85f}, {0.47f, 0.1f, 1.0f}, {0.8f, 0.07f, 0.7f}}};
    for (const PillarAt& p : kPillars) {
        l.place(p.u, p.width * 0.5f, [&](float x, int) {
            pillar(b, {x - p.width * w * 0.5f, l.bottom, p.width * w, p.height * h}, kHaze);
        });
    }
    // The crystals come after the pillars so that they overlap them where the two meet.
    l.place(0.3f, 0.05f, [&](float x, int) {
        crystals(b, {x, l.bottom}, 0.3f * h, kJellyTeal, kHaze);
    });
    l.place(0.64f, 0.05f, [&](float x, int) {
        crystals(b, {x, l.bottom}, 0.24f * h, kJellyPink, kHaze);
    });
    l.place(0.95f, 0.05f, [&](float x, int) {
        crystals(b, {x, l.bottom}, 0.2f * h, kRockCandy, kHaze);
    });
}

// A bonbon in its twisted wrapper, hung on a string, glowing like a lantern.
void bonbonLantern(Brush& b, Vec2 hook, float drop, float r, const pal::Shade& c, float haze) {
    pal::Shade s = hazed(c, kAir, haze);
    // drop runs from the hook to the middle of the bonbon, and the string stops at its top. A drop
    // of 0.35 h with a radius of 0.06 h therefore shows 0.29 h of string.
    Vec2 at = hook - Vec2{0.0f, drop};
    b.line(hook, at + Vec2{0.0f, r}, r * 0.08f, hazed(kCocoa.dark, kAir, haze));
    b.glow(at, r * 3.2f, kLantern.withAlpha(0.35f));
    // The wrapper's ends start at 0.8 r, inside the ball, and are drawn before it, so the ball
    // hides their inner tips and no gap shows.
    for (float side : {-1.0f, 1.0f}) {
        std::array<Vec2, 3> twist{at + Vec2{side * r * 0.8f, 0.0f},
                                  at + Vec2{side * r * 1.6f, r * 0.5f},
                                  at + Vec2{side * r * 1.6f, -r * 0.5f}};
        b.polygon(twist, s.dark);
    }
    b.ball(at, r, s);
    b.circle(at + Vec2{-r * 0.3f, r * 0.3f}, r * 0.3f, kLantern.withAlpha(0.8f));
}

void drawCrystals(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    constexpr float kHaze = 0.25f;
    l.place(0.1f, 0.06f, [&](float x, int) {
        crystals(b, {x, l.bottom}, 0.55f * h, kRockCandy, kHaze);
    });
    l.place(0.55f, 0.06f, [&](float x, int) {
        crystals(b, {x, l.bottom}, 0.45f * h, kJellyTeal, kHaze);
    });
    l.place(0.82f, 0.05f, [&](float x, int) {
        crystals(b, {x, l.bottom}, 0.35f * h, kJellyPink, kHaze);
    });
    l.place(0.32f, 0.04f, [&](float x, int) {
        bonbonLantern(b, {x, l.y(1.0f)}, 0.35f * h, 0.06f * h, kJellyPink, kHaze);
    });
    l.place(0.7f, 0.04f, [&](float x, int) {
        bonbonLantern(b, {x, l.y(1.0f)}, 0.22f * h, 0.05f * h, pal::kLemon, kHaze);
    });
}

// The timber frame of the old mine, a lantern on its beam.
void mineFrame(Brush& b, Vec2 foot, float h, float width, float haze) {
    pal::Shade wood = hazed(pal::kWood, kAir, haze);
    // width is measured between the middles of the posts and h is the height of the posts alone;
    // the beam lies on top of that.
    float post = width * 0.09f;
    for (float side : {-0.5f, 0.5f}) {
        // The grain stripe below must use the rectangle standingOn returns, not the one passed in,
        // to stay on the post.
        Rect r = standingOn(b, {foot.x + side * width - post * 0.5f, foot.y, post, h});
        softBlock(b, r, post * 0.2f, wood.base, 0.5f);
        b.rect({r.x + post * 0.15f, r.y, post * 0.25f, r.h}, wood.light.withAlpha(0.5f));
    }
    Rect beam{foot.x - width * 0.6f, foot.y + h, width * 1.2f, post * 1.1f};
    softBlock(b, beam, post * 0.2f, wood.base, 0.5f);
    b.rect({beam.x, beam.y + beam.h * 0.6f, beam.w, beam.h * 0.2f}, wood.light.withAlpha(0.5f));
    // The lamp hangs 1.2 post widths under the beam, and the cord runs from there back up to the
    // beam's underside at foot.y + h.
    Vec2 lampAt = foot + Vec2{0.0f, h - post * 1.2f};
    b.line(lampAt + Vec2{0.0f, post * 1.2f}, lampAt, post * 0.2f, wood.dark);
    lamp(b, lampAt, post * 0.7f, kLantern);
}

// A mushroom of jelly, its cap glowing.
void jellyMushroom(Brush& b, Vec2 foot, float h, const pal::Shade& c) {
    glowAbove(b, foot + Vec2{0.0f, h * 0.7f}, h * 1.1f, foot.y, c.base.withAlpha(0.3f));
    standingStick(b, foot, foot + Vec2{0.0f, h * 0.65f}, h * 0.18f, pal::kCream.base);
    float ow = b.outlineFor(h);
    // The cap starts at 0.6 h while the stalk runs to 0.65 h, so the cap covers the stalk's end.
    // With a dome 0.4 h high the mushroom comes to h in all, plus the outline.
    Vec2 cap = foot + Vec2{0.0f, h * 0.6f};
    // A slightly larger dome underneath serves as the outline, so it has to be drawn before the
    // cap.
    b.dome(cap, {h * 0.5f + ow, h * 0.4f + ow}, pal::kOutline.withAlpha(0.6f));
    b.dome(cap, {h * 0.5f, h * 0.4f}, c.base);
    b.dome(cap + Vec2{-h * 0.1f, h * 0.12f}, {h * 0.2f, h * 0.16f}, c.light.withAlpha(0.8f));
}

void drawMine(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    constexpr float kHaze = 0.1f;
    l.place(0.2f, 0.08f, [&](float x, int) {
        mineFrame(b, {x, l.bottom}, 0.95f * h, 1.1f * h, kHaze);
    });
    l.place(0.08f, 0.02f, [&](float x, int) {
        jellyMushroom(b, {x, l.bottom}, 0.38f * h, kJellyTeal);
    });
    l.place(0.45f, 0.02f, [&](float x, int) {
        jellyMushroom(b, {x, l.bottom}, 0.3f * h, kJellyPink);
    });
    l.place(0.52f, 0.02f, [&](float x, int) {
        jellyMushroom(b, {x, l.bottom}, 0.22f * h, kJellyTeal);
    });
    l.place(0.7f, 0.04f, [&](float x, int) {
        crystals(b, {x, l.bottom}, 0.45f * h, kRockCandy, kHaze);
    });
    l.place(0.9f, 0.02f, [&](float x, int) {
        jellyMushroom(b, {x, l.bottom}, 0.34f * h, kJellyPink);
    });
}

// Dark truffle with bits of cocoa, spanning [0, 1] x [0, top].
void truffleCell(Brush& b, float top, int variant) {
    b.rect({0.0f, 0.0f, 1.0f, top}, kTruffle.base);
    constexpr std::array<std::array<Vec2, 4>, 4> kBits{{
        {Vec2{0.22f, 0.28f}, Vec2{0.68f, 0.16f}, Vec2{0.5f, 0.55f}, Vec2{0.84f, 0.48f}},
        {Vec2{0.3f, 0.62f}, Vec2{0.76f, 0.3f}, Vec2{0.18f, 0.14f}, Vec2{0.58f, 0.82f}},
        {Vec2{0.62f, 0.6f}, Vec2{0.16f, 0.42f}, Vec2{0.42f, 0.2f}, Vec2{0.84f, 0.84f}},
        {Vec2{0.8f, 0.2f}, Vec2{0.36f, 0.84f}, Vec2{0.7f, 0.7f}, Vec2{0.2f, 0.62f}},
    }};
    // The modulo keeps the index inside the table whatever the variant.
    const auto& bits = kBits[static_cast<std::size_t>(variant) % kBits.size()];
    for (std::size_t i = 0; i < bits.size(); ++i) {
        Vec2 p = bits[i];
        // A bit too near the top edge is left out, so it does not poke past a shortened cell. With
        // top at 0.72 the limit is 0.64: in the second row the bit at 0.62 stays and the one at
        // 0.82 goes. At a top of 1 all of them are drawn.
        if (p.y + 0.08f > top) {
            continue;
        }
        Color c = i == 3 ? kRockCandy.light : i % 2 == 0 ? kTruffle.light : kTruffle.dark;
        crumb(b, p, i == 3 ? 0.035f : 0.06f, c);
    }
}

void truffle(Brush& b, int variant) {
    truffleCell(b, 1.0f, variant);
}

// Cocoa dusted over the top, in a soft uneven edge.
void cocoaDust(Brush& b, int variant) {
    constexpr float kBand = 0.72f;
    // The truffle stops where the cocoa begins; the drips then run down over it in the band's own
    // colour, which hides the straight seam.
    truffleCell(b, kBand, variant);
    b.rect({0.0f, kBand, 1.0f, 1.0f - kBand}, kCocoa.base);
    constexpr std::array<std::array<Drip, 3>, 3> kEdges{{
        {{{0.2f, 0.12f, 0.06f}, {0.52f, 0.1f, 0.09f}, {0.82f, 0.12f, 0.05f}}},
        {{{0.14f, 0.1f, 0.08f}, {0.46f, 0.13f, 0.05f}, {0.78f, 0.1f, 0.08f}}},
        {{{0.26f, 0.12f, 0.07f}, {0.58f, 0.11f, 0.06f}, {0.86f, 0.09f, 0.07f}}},
    }};
    // There are three edges but four sets of bits, so variant 3 pairs the last set of bits with
    // the first edge.
    drips(b, kEdges[static_cast<std::size_t>(variant) % kEdges.size()], kBand, kCocoa.base,
          kCocoa.dark);
    b.rect({0.0f, 0.87f, 1.0f, 0.05f}, kCocoa.light);
    // A curl of chocolate shaving.
    float x = 0.3f + 0.15f * static_cast<float>(variant);
    // Each variant moves the curl 0.15 to the right: variant 0 spans 0.3 to 0.4 and variant 2
    // spans 0.6 to 0.7.
    b.line({x, 0.8f}, {x + 0.1f, 0.78f}, 0.03f, kTruffle.dark);
    topLine(b);
}

}  // namespace

void defineCavesArt() {
    // The layers are given from the farthest to the nearest, matching their falling haze. The
    // first cell is plain ground and the second is the one with a dusted top.
    defineWorld("caves", {truffle, cocoaDust}, layerPainter(drawVault), layerPainter(drawPillars),
                layerPainter(drawCrystals), layerPainter(drawMine));
}

}  // namespace velmora::art
