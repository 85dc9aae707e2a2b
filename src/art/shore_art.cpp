// The marshmallow shore in the afternoon: a warm sky over the bay, sea
// stacks of marshmallow and the peppermint lighthouse on its point, sherbet
// dunes with beach umbrellas, seashells and starfish in the sand, and sugar
// sand under a rim of marshmallow foam.
#include "art/scenery_kit.hpp"

namespace velmora::art {

namespace {

using namespace scenery;

constexpr Color kSkyTop = Color::hex(0x4fb8e6);
// Doubles as the low end of the sky's colours and as the colour every hazed shade in these layers
// is mixed towards, so changing it shifts the sky and the distant shapes together.
constexpr Color kAir = Color::hex(0xffd6aa);
// The order inside a Shade is base, light, dark, the same order in which the hazed overload
// rebuilds one.
constexpr pal::Shade kSea{Color::hex(0x5fd0d6), Color::hex(0xa6f0ec), Color::hex(0x34a7b8)};
constexpr pal::Shade kMarshmallow{Color::hex(0xfff6f2), Color::hex(0xffffff), Color::hex(0xf2c9d6)};
constexpr pal::Shade kPeppermint{Color::hex(0xf0524f), Color::hex(0xff8f8a), Color::hex(0xb8323a)};
constexpr pal::Shade kSand{Color::hex(0xf3d6a2), Color::hex(0xfff0d2), Color::hex(0xd9b074)};
constexpr pal::Shade kSherbetOrange{Color::hex(0xffb184), Color::hex(0xffd6bd),
                                    Color::hex(0xe9845a)};
constexpr pal::Shade kSherbetLime{Color::hex(0xc8ee8a), Color::hex(0xe8fbc6), Color::hex(0x95c95a)};
constexpr pal::Shade kSherbetBerry{Color::hex(0xff9dc6), Color::hex(0xffcfe3),
                                   Color::hex(0xde6a9f)};

// Water up to `top` with a lighter crest along it and glints on it.
void water(Layer& l, float top, float haze, float glints) {
    // `top` is a height in the sprite's units, as Layer::y returns it, not a share of the layer.
    // `glints` is half the length of one glint in the same units.
    Brush& b = l.b;
    pal::Shade sea = hazed(kSea, kAir, haze);
    b.gradient({l.left, l.bottom, l.size.x, top - l.bottom}, sea.dark, sea.base);
    b.rect({l.left, top - l.h * 0.012f, l.size.x, l.h * 0.012f}, sea.light);
    for (int i = 0; i < 6; ++i) {
        float u = (static_cast<float>(i) + 0.3f) / 6.0f;
        // Turns the water's depth back into a share of the layer, then picks a steady height
        // between 25% and 80% of it. With the surface at 0.3 the glints lie from 0.075 to 0.24,
        // clear of the crest and of the bottom edge. The hash keeps them at the same heights from
        // frame to frame.
        float v = (top - l.bottom) / l.h * (0.25f + 0.55f * hash01(i, 7));
        // The reach of 0.03 pictures has to cover `glints`. The callers pass 0.015 and 0.02
        // picture widths, so a longer glint needs a larger reach here or it vanishes while part of
        // it is still in view.
        l.place(u, 0.03f, [&](float x, int) {
            float y = l.y(v);
            b.line({x - glints, y}, {x + glints, y}, l.h * 0.01f, sea.light.withAlpha(0.8f));
        });
    }
}

// Painted back to front: air, sun, clouds, sea, islands, lighthouse. The sea comes after the sun
// and clouds so that it covers whatever of them falls below the horizon.
void drawSky(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    b.gradient(l.box(), kAir, kSkyTop);
    // The sun is sized by the layer's height, but place() wants its reach in picture widths, hence
    // the h / w. For a layer 10 high with a picture 40 wide the reach is 0.04, or 1.6 units, just
    // over the glow's radius of 1.5.
    l.place(0.2f, 0.16f * h / l.w, [&](float x, int) {
        b.glow({x, l.y(0.8f)}, 0.15f * h, pal::kWhite.withAlpha(0.7f));
        b.circle({x, l.y(0.8f)}, 0.065f * h, Color::hex(0xfffbe6));
    });
    constexpr std::array<Vec2, 3> kClouds{Vec2{0.42f, 0.72f}, Vec2{0.7f, 0.86f},
                                          Vec2{0.93f, 0.66f}};
    for (Vec2 c : kClouds) {
        float r = h * 0.05f;
        // The outermost puffs of a cloud end 1.45 r from its centre (0.9 + 0.55 on the left, 0.95
        // + 0.5 on the right), so 1.6 r covers them with a little to spare.
        l.place(c.x, 1.6f * r / l.w, [&](float x, int) {
            cloud(b, {x, l.y(c.y)}, r, pal::kCloud, Color::hex(0xffe9e0, 0.9f));
        });
    }
    // Islands of marshmallow on the horizon, one with the lighthouse far away.
    float horizon = 0.3f;
    water(l, l.y(horizon), 0.35f, 0.015f * l.w);
    for (float u : {0.12f, 0.55f, 0.8f}) {
        l.place(u, 0.08f, [&](float x, int) {
            b.dome({x, l.y(horizon)}, {0.06f * l.w, 0.05f * h},
                   hazed(kMarshmallow.dark, kAir, 0.45f));
        });
    }
    // Shares u = 0.55 with the middle island and must move with it. The tower starts 0.04 h above
    // the horizon while the island rises 0.05 h, so its foot overlaps the island instead of
    // floating over it.
    l.place(0.55f, 0.02f, [&](float x, int) {
        Rect tower{x - 0.006f * l.w, l.y(horizon + 0.04f), 0.012f * l.w, 0.09f * h};
        b.rect(tower, hazed(kMarshmallow.base, kAir, 0.4f));
        // The stripes start at 15%, 45% and 75% of the tower and are 12% high, so the last one
        // ends at 87% and leaves a pale top under the light.
        for (int i = 0; i < 3; ++i) {
            b.rect({tower.x, tower.y + tower.h * (0.15f + 0.3f * static_cast<float>(i)), tower.w,
                    tower.h * 0.12f},
                   hazed(kPeppermint.base, kAir, 0.4f));
        }
        b.glow({x, tower.y + tower.h + 0.01f * h}, 0.025f * h, pal::kLemon.light.withAlpha(0.8f));
    });
}

// A stack of marshmallows standing in the water.
void seaStack(Brush& b, Vec2 foot, float width, int count, float haze) {
    // Everything is derived from `width`, so a stack's height follows its width and count: five
    // pieces rise to about four widths.
    pal::Shade m = hazed(kMarshmallow, kAir, haze);
    float piece = width * 0.8f;
    for (int i = 0; i < count; ++i) {
        // Each piece is 8% of the full width narrower than the one below; the fifth is still 0.68
        // wide. The width turns negative from the fourteenth piece on, which bounds `count`.
        float wide = width * (1.0f - 0.08f * static_cast<float>(i));
        // A piece fills 96% of its step, which leaves a thin gap in which the outlines separate it
        // from the next.
        Rect r{foot.x - wide * 0.5f, foot.y + piece * static_cast<float>(i), wide, piece * 0.96f};
        softBlock(b, r, wide * 0.3f, m.dark, 0.3f);
        // The main colour covers just the upper three quarters, so the darker block beneath shows
        // as a shaded underside.
        b.roundRect({r.x, r.y + r.h * 0.25f, r.w, r.h * 0.75f}, wide * 0.3f, m.base);
        b.roundRect({r.x + r.w * 0.15f, r.y + r.h * 0.62f, r.w * 0.35f, r.h * 0.18f}, r.h * 0.09f,
                    m.light);
    }
}

// The peppermint lighthouse on its rock, its lamp lit.
void lighthouse(Brush& b, Vec2 foot, float height, float haze) {
    // All parts are shares of `height`, measured up from `foot`: the tower begins at 0.06, the
    // lamp room at 0.78 and the roof's tip ends at 0.98. A change to one share moves what stands
    // on it.
    pal::Shade rock = hazed(kSand, kAir, haze);
    b.dome(foot, {height * 0.22f, height * 0.1f}, rock.dark);
    float bottomW = height * 0.16f;
    float topW = height * 0.1f;
    float towerH = height * 0.72f;
    Vec2 base = foot + Vec2{0.0f, height * 0.06f};
    pal::Shade white = hazed(kMarshmallow, kAir, haze);
    pal::Shade red = hazed(kPeppermint, kAir, haze);
    constexpr int kBands = 6;
    for (int i = 0; i < kBands; ++i) {
        // One band's t1 equals the next band's t0, so their edges coincide and the tapering tower
        // has no gaps. The width runs from 0.16 to 0.1 of the height and is 0.13 halfway up.
        float t0 = static_cast<float>(i) / kBands;
        float t1 = static_cast<float>(i + 1) / kBands;
        float w0 = bottomW + (topW - bottomW) * t0;
        float w1 = bottomW + (topW - bottomW) * t1;
        std::array<Vec2, 4> band{
            base + Vec2{-w0 * 0.5f, towerH * t0}, base + Vec2{w0 * 0.5f, towerH * t0},
            base + Vec2{w1 * 0.5f, towerH * t1}, base + Vec2{-w1 * 0.5f, towerH * t1}};
        b.polygon(band, i % 2 == 0 ? white.base : red.base);
    }
    Vec2 room = base + Vec2{0.0f, towerH};
    b.rect({room.x - topW * 0.7f, room.y, topW * 1.4f, height * 0.02f}, red.dark);
    // The glow goes down before the lamp room and roof, so it spreads behind them and their edges
    // stay crisp.
    b.glow(room + Vec2{0.0f, height * 0.07f}, height * 0.2f, pal::kLemon.light.withAlpha(0.5f));
    b.roundRect({room.x - topW * 0.45f, room.y + height * 0.02f, topW * 0.9f, height * 0.09f},
                topW * 0.1f, pal::kLemon.light);
    // The roof's base sits at 0.11, exactly where the lamp room ends (0.02 + 0.09).
    b.triangle(room + Vec2{-topW * 0.6f, height * 0.11f}, room + Vec2{topW * 0.6f, height * 0.11f},
               room + Vec2{0.0f, height * 0.2f}, red.base);
}

// The bay fills the lower part of the view: sea stacks stand in it, the
// lighthouse on its rock at the point.
void drawBay(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    float waterline = l.y(0.42f);
    // The water has to be painted first: the stacks and the rock start a little below the
    // waterline and would otherwise lose their feet behind it.
    water(l, waterline, 0.35f, 0.02f * l.w);
    struct Stack {
        float u, width;
        int count;
    };
    constexpr std::array<Stack, 4> kStacks{
        {{0.08f, 0.05f, 4}, {0.15f, 0.035f, 3}, {0.38f, 0.045f, 5}, {0.9f, 0.04f, 4}}};
    for (const Stack& s : kStacks) {
        // A stack extends half its width to either side, so a reach of its whole width leaves room
        // for the outline.
        l.place(s.u, s.width, [&](float x, int) {
            seaStack(b, {x, waterline - h * 0.04f}, s.width * l.w, s.count, 0.45f);
        });
    }
    l.place(0.66f, 0.1f, [&](float x, int) {
        lighthouse(b, {x, waterline - h * 0.02f}, 0.6f * h, 0.35f);
    });
    // Foam where the sea meets the stacks and the rock.
    for (float u : {0.08f, 0.38f, 0.66f, 0.9f}) {
        // The positions repeat those of three stacks and the lighthouse and have to be kept in
        // step with them by hand. The ellipses come last so that they cover the feet.
        l.place(u, 0.05f, [&](float x, int) {
            b.ellipse({x, waterline - h * 0.02f}, {0.035f * l.w, 0.012f * h},
                      hazed(kMarshmallow.base, kAir, 0.3f));
        });
    }
}

// A dome of sherbet in its colour, with a lighter scoop line.
void dune(Brush& b, Vec2 base, Vec2 radii, const pal::Shade& c, float haze) {
    // The lighter scoop starts at 55% of the dune's height and ends at 85%, so it stays inside the
    // dune's outline.
    pal::Shade s = hazed(c, kAir, haze);
    softDome(b, base, radii, s.base, 0.2f);
    b.dome(base + Vec2{0.0f, radii.y * 0.55f}, {radii.x * 0.55f, radii.y * 0.3f},
           s.light.withAlpha(0.45f));
}

// A striped beach umbrella stuck in the sand.
void umbrella(Brush& b, Vec2 foot, float height, const pal::Shade& c, float haze) {
    pal::Shade s = hazed(c, kAir, haze);
    Color white = hazed(kMarshmallow.base, kAir, haze);
    Vec2 top = foot + Vec2{0.0f, height};
    // `height` reaches to the canopy's flat edge, and the canopy adds another 0.3 of it. The pole
    // is drawn first and ends at 1.05, so its tip is hidden behind the wedges.
    b.stick(foot, top + Vec2{0.0f, height * 0.05f}, height * 0.04f,
            hazed(pal::kCream.dark, kAir, haze));
    Vec2 radii{height * 0.55f, height * 0.3f};
    float ow = b.outlineFor(radii.y);
    b.dome(top, radii + Vec2{ow, ow}, pal::kOutline.withAlpha(0.4f));
    constexpr int kWedges = 6;
    // Six wedges of 30 degrees run from the right edge over the top to the left. Each is the hub
    // plus four rim points 10 degrees apart: wedge 1 has its points at 30, 40, 50 and 60.
    // Neighbours share their end angles, so the stripes meet.
    for (int i = 0; i < kWedges; ++i) {
        float a0 = 180.0f * static_cast<float>(i) / kWedges;
        float a1 = 180.0f * static_cast<float>(i + 1) / kWedges;
        std::array<Vec2, 5> wedge{};
        wedge[0] = top;
        for (int k = 0; k < 4; ++k) {
            float a = (a0 + (a1 - a0) * static_cast<float>(k) / 3.0f) * engine::kDegToRad;
            wedge[static_cast<std::size_t>(k + 1)] =
                top + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y};
        }
        b.polygon(wedge, i % 2 == 0 ? s.base : white);
    }
}

void drawDunes(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    float w = l.w;
    constexpr float kHaze = 0.35f;
    // `c` points at the palette constants above, which outlive the array, so nothing is owned
    // here.
    struct Scoop {
        float u, rx, ry;
        const pal::Shade* c;
    };
    // Dunes in two groups, the bay showing between them.
    const std::array<Scoop, 5> scoops{{{0.04f, 0.1f, 0.42f, &kSherbetOrange},
                                       {0.17f, 0.12f, 0.52f, &kSherbetBerry},
                                       {0.3f, 0.08f, 0.36f, &kSherbetLime},
                                       {0.72f, 0.11f, 0.48f, &kSherbetOrange},
                                       {0.84f, 0.09f, 0.4f, &kSherbetLime}}};
    // Later entries cover earlier ones where they overlap, so the tall berry dune stands in front
    // of its orange neighbour. The first dune runs from -0.06 to 0.14 and so crosses the picture's
    // edge; its reach lets place() draw the part that belongs to the neighbouring copy.
    for (const Scoop& s : scoops) {
        l.place(s.u, s.rx, [&](float x, int) {
            dune(b, {x, l.bottom}, {s.rx * w, s.ry * h}, *s.c, kHaze);
        });
    }
    // The umbrellas follow the dunes so that they stand in front of them. The foot at 0.4 is below
    // the dune's surface at that spot, roughly 0.5, which plants the pole in its face.
    l.place(0.14f, 0.04f, [&](float x, int) {
        umbrella(b, {x, l.y(0.4f)}, 0.5f * h, kPeppermint, kHaze);
    });
    l.place(0.78f, 0.04f, [&](float x, int) {
        umbrella(b, {x, l.y(0.36f)}, 0.45f * h, pal::kSky, kHaze);
    });
}

// A scallop shell standing on its hinge: a fan of ridges.
void seashell(Brush& b, Vec2 foot, float size, const pal::Shade& c) {
    float ow = b.outlineFor(size);
    b.dome(foot, {size * 0.6f + ow, size * 0.55f + ow}, pal::kOutline.withAlpha(0.55f));
    b.dome(foot, {size * 0.6f, size * 0.55f}, c.base);
    // Ridges lie at 36, 72, 108 and 144 degrees; 0 and 180 are left out because they would run
    // along the flat edge. Their lengths of 0.56 and 0.52 stop short of the shell's 0.6 and 0.55.
    for (int i = 1; i < 5; ++i) {
        float a = (180.0f * static_cast<float>(i) / 5.0f) * engine::kDegToRad;
        b.line(foot, foot + Vec2{std::cos(a) * size * 0.56f, std::sin(a) * size * 0.52f},
               size * 0.05f, c.dark);
    }
    // Drawn last to cover the point where the ridges meet. It hangs 0.06 of the size below `foot`.
    b.roundRect({foot.x - size * 0.14f, foot.y - size * 0.06f, size * 0.28f, size * 0.12f},
                size * 0.05f, c.dark);
}

// A tuft of seagrass: tapering blades that rise from a flat base on `foot`,
// so that none of them reaches under it.
void grass(Brush& b, Vec2 foot, float h, Color c) {
    for (int i = -2; i <= 2; ++i) {
        const float lean = static_cast<float>(i) * 0.12f;
        const Vec2 base = foot + Vec2{static_cast<float>(i) * 0.04f * h, 0.0f};
        // In C++ -1 % 2 is -1, so the blades from left to right are 0.7, 0.6, 0.7, 0.8 and 0.7 of
        // `h` high, which makes the tuft uneven.
        const Vec2 tip = foot + Vec2{lean * h, h * (0.7f + 0.1f * static_cast<float>(i % 2))};
        const Vec2 half{h * 0.04f, 0.0f};
        b.triangle(base - half, base + half, tip, c);
    }
}

void drawSands(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    constexpr float kHaze = 0.15f;
    // Only the upper part of this layer shows over the ground: big shells.
    l.place(0.1f, 0.04f, [&](float x, int) {
        seashell(b, {x, l.y(0.3f)}, 0.9f * h, hazed(kSherbetBerry, kAir, kHaze));
    });
    l.place(0.5f, 0.04f, [&](float x, int) {
        seashell(b, {x, l.y(0.3f)}, 0.75f * h, hazed(pal::kCream, kAir, kHaze));
    });
    // Starfish in the sand: soft and flat, well back in the air.
    l.place(0.3f, 0.03f, [&](float x, int) {
        b.star({x, l.y(0.62f)}, 0.2f * h, 0.09f * h, 5, 12.0f,
               hazed(pal::kPeach.base, kAir, 0.35f));
    });
    l.place(0.82f, 0.03f, [&](float x, int) {
        b.star({x, l.y(0.6f)}, 0.17f * h, 0.075f * h, 5, -20.0f,
               hazed(kSherbetOrange.base, kAir, 0.35f));
    });
    for (float u : {0.2f, 0.4f, 0.66f, 0.95f}) {
        l.place(u, 0.03f, [&](float x, int) {
            // Rooted on the layer's bottom edge, which works because the blades have flat bases.
            // The tallest reaches 0.88 of the layer (1.1 times 0.8).
            grass(b, {x, l.bottom}, 1.1f * h, hazed(pal::kMint.dark, kAir, kHaze));
        });
    }
    // Two pieces 0.4 h wide climb from 0.3 to about 0.93 of the layer, so a third would stick out
    // of its top.
    l.place(0.72f, 0.04f, [&](float x, int) { seaStack(b, {x, l.y(0.3f)}, 0.4f * h, 2, kHaze); });
}

// Sugar sand with its grains, spanning [0, 1] x [0, top].
void sandCell(Brush& b, float top, int variant) {
    b.rect({0.0f, 0.0f, 1.0f, top}, kSand.base);
    constexpr std::array<std::array<Vec2, 5>, 4> kGrains{{
        {Vec2{0.2f, 0.3f}, Vec2{0.66f, 0.18f}, Vec2{0.48f, 0.56f}, Vec2{0.84f, 0.46f},
         Vec2{0.3f, 0.8f}},
        {Vec2{0.28f, 0.62f}, Vec2{0.78f, 0.32f}, Vec2{0.16f, 0.16f}, Vec2{0.58f, 0.84f},
         Vec2{0.5f, 0.4f}},
        {Vec2{0.62f, 0.62f}, Vec2{0.18f, 0.44f}, Vec2{0.4f, 0.2f}, Vec2{0.84f, 0.84f},
         Vec2{0.8f, 0.12f}},
        {Vec2{0.8f, 0.22f}, Vec2{0.34f, 0.86f}, Vec2{0.7f, 0.7f}, Vec2{0.2f, 0.6f},
         Vec2{0.46f, 0.36f}},
    }};
    // paintGround hands out variants 0 to 3 for body cells and 0 to 2 for top cells; the modulo
    // keeps any other non-negative number within the table.
    const auto& grains = kGrains[static_cast<std::size_t>(variant) % kGrains.size()];
    for (std::size_t i = 0; i < grains.size(); ++i) {
        Vec2 p = grains[i];
        // Leaves out grains that would touch or cross the sand's upper edge. Under the foam, with
        // `top` at 0.66, those above 0.58 go; in a full cell the highest, at 0.86, still passes.
        if (p.y + 0.08f > top) {
            continue;
        }
        // The fifth grain is a slightly larger berry crumb; the others alternate dark and light.
        // The colour hangs on the index, so a skipped grain does not recolour the rest.
        Color c = i == 4 ? kSherbetBerry.base : i % 2 == 0 ? kSand.dark : kSand.light;
        crumb(b, p, i == 4 ? 0.05f : 0.045f, c);
    }
}

void sand(Brush& b, int variant) {
    sandCell(b, 1.0f, variant);
}

// Marshmallow foam along the top third, in soft bumps over wet sand.
void foam(Brush& b, int variant) {
    constexpr float kBand = 0.66f;
    // The order matters: sand, the wet strip, the foam band, then the bumps hanging over the
    // strip.
    sandCell(b, kBand, variant);
    b.rect({0.0f, kBand - 0.05f, 1.0f, 0.05f}, kSand.dark);
    b.rect({0.0f, kBand, 1.0f, 1.0f - kBand}, kMarshmallow.base);
    constexpr std::array<std::array<Drip, 3>, 3> kBumps{{
        {{{0.17f, 0.14f, 0.08f}, {0.5f, 0.15f, 0.1f}, {0.83f, 0.14f, 0.07f}}},
        {{{0.2f, 0.15f, 0.09f}, {0.52f, 0.13f, 0.07f}, {0.82f, 0.15f, 0.1f}}},
        {{{0.16f, 0.13f, 0.1f}, {0.48f, 0.16f, 0.08f}, {0.8f, 0.13f, 0.09f}}},
    }};
    // With their rims the bumps stay between 0.02 and 0.98 across, so none is cut off at a cell's
    // side and neighbouring variants can differ.
    drips(b, kBumps[static_cast<std::size_t>(variant) % kBumps.size()], kBand, kMarshmallow.base,
          kMarshmallow.dark);
    b.rect({0.0f, 0.86f, 1.0f, 0.05f}, kMarshmallow.light);
    // The dimple sits at 0.3, 0.44 or 0.58 for variants 0 to 2. The variant is not wrapped here,
    // so a fifth step would put it on the cell's right edge.
    b.circle({0.3f + 0.14f * static_cast<float>(variant), 0.77f}, 0.035f, kMarshmallow.dark);
    // The outline is at most 0.08 thick and so begins at 0.92 or higher, just above the light
    // strip that ends at 0.91.
    topLine(b);
}

}  // namespace

void defineShoreArt() {
    // The braces fill GroundCells as body, then top. Both functions have the same signature, so
    // swapping them would still compile. The layers follow from the sky to the nearest.
    defineWorld("shore", {sand, foam}, layerPainter(drawSky), layerPainter(drawBay),
                layerPainter(drawDunes), layerPainter(drawSands));
}

}  // namespace velmora::art
