// The caramel cliffs at sunset: a low sun behind the peaks of the praline
// pass, cliffs of nougat with falls of fudge, towers of glossy caramel and
// praline boulders, and nougat ground under a caramel drizzle.
#include "art/scenery_kit.hpp"

namespace velmora::art {

namespace {

using namespace scenery;

constexpr Color kSkyTop = Color::hex(0x9a86dc);
constexpr Color kAir = Color::hex(0xffc88c);
constexpr pal::Shade kNougat{Color::hex(0xf6e2bd), Color::hex(0xfff4de), Color::hex(0xd9bd8e)};
constexpr pal::Shade kCaramel{Color::hex(0xe99a34), Color::hex(0xffc76e), Color::hex(0xb86a1e)};
constexpr pal::Shade kFudge{Color::hex(0x7a4630), Color::hex(0xa5664a), Color::hex(0x55301f)};
constexpr pal::Shade kPraline{Color::hex(0xb0714a), Color::hex(0xd69a6e), Color::hex(0x7d4a2d)};
constexpr pal::Shade kPeak{Color::hex(0xd48f98), Color::hex(0xf2bfc2), Color::hex(0xa8646f)};
constexpr Color kPistachio = Color::hex(0x9fd07a);
constexpr Color kAlmond = Color::hex(0xd99e62);

void drawSky(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    float w = l.w;
    b.gradient(l.box(), kAir, kSkyTop);
    // Low in the gap between the cliffs, setting.
    l.place(0.45f, 0.3f * h / w, [&](float x, int) {
        b.glow({x, l.y(0.5f)}, 0.3f * h, Color::hex(0xffe08a, 0.7f));
        b.circle({x, l.y(0.5f)}, 0.12f * h, Color::hex(0xffb04a));
        b.circle({x - 0.02f * h, l.y(0.52f)}, 0.09f * h, Color::hex(0xffc96a));
    });
    // Long thin clouds lit from below.
    constexpr std::array<Vec2, 3> kStreaks{Vec2{0.18f, 0.74f}, Vec2{0.5f, 0.86f},
                                           Vec2{0.8f, 0.68f}};
    for (Vec2 c : kStreaks) {
        l.place(c.x, 0.1f, [&](float x, int) {
            b.ellipse({x, l.y(c.y)}, {0.09f * w, 0.018f * h}, Color::hex(0xffd2c2, 0.8f));
            b.ellipse({x + 0.02f * w, l.y(c.y) - 0.01f * h}, {0.06f * w, 0.012f * h},
                      Color::hex(0xff9fa0, 0.5f));
        });
    }
    // The peaks of the pass, capped with meringue.
    struct PeakAt {
        float u, half, height;
    };
    constexpr std::array<PeakAt, 5> kPeaks{{{0.05f, 0.11f, 0.42f},
                                            {0.24f, 0.14f, 0.55f},
                                            {0.42f, 0.1f, 0.36f},
                                            {0.7f, 0.15f, 0.5f},
                                            {0.9f, 0.12f, 0.4f}}};
    pal::Shade peak = hazed(kPeak, kAir, 0.35f);
    for (const PeakAt& p : kPeaks) {
        l.place(p.u, p.half, [&](float x, int) {
            Vec2 top{x, l.y(p.height)};
            b.triangle({x - p.half * w, l.bottom}, {x + p.half * w, l.bottom}, top, peak.base);
            b.triangle({x, l.bottom}, {x + p.half * w, l.bottom}, top, peak.dark.withAlpha(0.35f));
            float cap = 0.28f;
            b.triangle(top + (Vec2{x - p.half * w, l.bottom} - top) * cap,
                       top + (Vec2{x + p.half * w, l.bottom} - top) * cap, top,
                       hazed(pal::kWhite, kAir, 0.25f));
        });
    }
}

// A nougat cliff with bits of nut in it.
void cliff(Brush& b, Rect r, float haze) {
    r = standingOn(b, r);
    pal::Shade n = hazed(kNougat, kAir, haze);
    softBlock(b, r, r.w * 0.12f, n.dark, 0.25f);
    b.roundRect({r.x, r.y, r.w * 0.8f, r.h * 0.97f}, r.w * 0.12f, n.base);
    b.roundRect({r.x + r.w * 0.1f, r.y + r.h * 0.85f, r.w * 0.5f, r.h * 0.06f}, r.h * 0.03f,
                n.light);
    for (int i = 0; i < 9; ++i) {
        Vec2 p{r.x + r.w * (0.12f + 0.7f * hash01(i, 3)),
               r.y + r.h * (0.08f + 0.8f * hash01(i, 5))};
        crumb(b, p, r.w * 0.035f, hazed(i % 2 == 0 ? kPistachio : kAlmond, kAir, haze));
    }
}

// A fall of fudge pouring over a lip at `top` down to `bottom`, glossy
// streaks along it, foaming where it lands.
void fudgeFall(Brush& b, Vec2 top, float width, float bottom, float haze) {
    pal::Shade f = hazed(kFudge, kAir, haze);
    float fall = top.y - bottom;
    b.rect({top.x - width * 0.5f, bottom, width, fall}, f.base);
    b.rect({top.x - width * 0.5f, bottom, width * 0.18f, fall}, f.dark);
    b.ellipse(top, {width * 0.62f, width * 0.22f}, f.base);
    for (int i = 0; i < 4; ++i) {
        float x = top.x - width * 0.25f + width * 0.18f * static_cast<float>(i);
        float y = top.y - fall * (0.05f + 0.22f * static_cast<float>(i));
        b.line({x, y}, {x, std::max(bottom, y - fall * 0.35f)}, width * 0.07f,
               f.light.withAlpha(0.8f));
    }
    Color cream = hazed(kNougat.light, kAir, haze);
    for (int i = -2; i <= 2; ++i) {
        b.blob({top.x + static_cast<float>(i) * width * 0.35f, bottom}, width * 0.3f, cream);
    }
}

void drawNarrows(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    float w = l.w;
    constexpr float kHaze = 0.5f;
    struct CliffAt {
        float u, width, height;
    };
    constexpr std::array<CliffAt, 4> kCliffs{
        {{0.08f, 0.14f, 0.62f}, {0.29f, 0.11f, 0.48f}, {0.66f, 0.16f, 0.7f}, {0.88f, 0.1f, 0.45f}}};
    // The falls pour between the cliffs, from the top of the taller one.
    l.place(0.18f, 0.03f, [&](float x, int) {
        fudgeFall(b, {x, l.y(0.55f)}, 0.05f * w, l.bottom, kHaze);
    });
    l.place(0.78f, 0.03f, [&](float x, int) {
        fudgeFall(b, {x, l.y(0.62f)}, 0.06f * w, l.bottom, kHaze);
    });
    for (const CliffAt& c : kCliffs) {
        l.place(c.u, c.width * 0.5f, [&](float x, int) {
            cliff(b, {x - c.width * w * 0.5f, l.bottom, c.width * w, c.height * h}, kHaze);
        });
    }
}

// A rounded tower of glossy caramel, dripping over its shoulder.
void caramelTower(Brush& b, Rect r, float haze) {
    r = standingOn(b, r);
    pal::Shade c = hazed(kCaramel, kAir, haze);
    softBlock(b, r, r.w * 0.45f, c.dark, 0.3f);
    b.roundRect({r.x + r.w * 0.06f, r.y + r.h * 0.04f, r.w * 0.82f, r.h * 0.94f}, r.w * 0.42f,
                c.base);
    b.roundRect({r.x + r.w * 0.2f, r.y + r.h * 0.45f, r.w * 0.14f, r.h * 0.42f}, r.w * 0.07f,
                c.light.withAlpha(0.8f));
    // Nougat poured over its crown, running down.
    pal::Shade n = hazed(kNougat, kAir, haze);
    b.dome({r.x + r.w * 0.5f, r.y + r.h - r.w * 0.42f}, {r.w * 0.44f, r.w * 0.42f}, n.base);
    for (float u : {0.25f, 0.55f, 0.75f}) {
        b.roundRect({r.x + r.w * u - r.w * 0.05f, r.y + r.h - r.w * 0.42f - r.w * 0.3f * u,
                     r.w * 0.1f, r.w * 0.3f * u + r.w * 0.05f},
                    r.w * 0.05f, n.base);
    }
}

// A crag of praline: a flat-topped block, brown and rough with nuts (not
// round, so it never looks like the roller).
void praline(Brush& b, Rect r, float haze) {
    r = standingOn(b, r);
    pal::Shade p = hazed(kPraline, kAir, haze);
    softBlock(b, r, r.w * 0.18f, p.dark, 0.3f);
    b.roundRect({r.x, r.y + r.h * 0.1f, r.w * 0.85f, r.h * 0.88f}, r.w * 0.16f, p.base);
    for (int i = 0; i < 7; ++i) {
        Vec2 at{r.x + r.w * (0.15f + 0.65f * hash01(i, 51)),
                r.y + r.h * (0.2f + 0.65f * hash01(i, 53))};
        crumb(b, at, r.w * 0.06f, hazed(i % 2 == 0 ? kAlmond : kPraline.light, kAir, haze));
    }
}

void drawCaramel(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    float w = l.w;
    constexpr float kHaze = 0.35f;
    struct TowerAt {
        float u, width, height;
    };
    constexpr std::array<TowerAt, 3> kTowers{
        {{0.14f, 0.07f, 0.75f}, {0.5f, 0.09f, 0.95f}, {0.8f, 0.06f, 0.6f}}};
    for (const TowerAt& t : kTowers) {
        l.place(t.u, t.width, [&](float x, int) {
            caramelTower(b, {x - t.width * w * 0.5f, l.bottom, t.width * w, t.height * h}, kHaze);
        });
    }
    for (Vec2 p : {Vec2{0.32f, 0.5f}, Vec2{0.66f, 0.62f}}) {
        l.place(p.x, 0.05f, [&](float x, int) {
            praline(b, {x - 0.045f * w, l.bottom, 0.09f * w, p.y * h}, 0.45f);
        });
    }
}

// Along the pass: nougat blocks fallen from the cliffs and caramel spires,
// softened by the air; nothing round here, so nothing looks like what rolls
// or falls at you.
void drawPass(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    constexpr float kHaze = 0.3f;
    for (Vec2 p : {Vec2{0.06f, 1.0f}, Vec2{0.55f, 1.2f}, Vec2{0.86f, 0.85f}}) {
        l.place(p.x, 0.04f, [&](float x, int) {
            cliff(b, {x - 0.4f * h, l.bottom, 0.8f * h, p.y * h}, kHaze);
        });
    }
    l.place(0.4f, 0.05f, [&](float x, int) {
        caramelTower(b, {x - 0.3f * h, l.bottom, 0.6f * h, 1.3f * h}, kHaze);
    });
}

// Nougat with bits of nut, spanning [0, 1] x [0, top].
void nougatCell(Brush& b, float top, int variant) {
    b.rect({0.0f, 0.0f, 1.0f, top}, kNougat.base);
    constexpr std::array<std::array<Vec2, 4>, 4> kNuts{{
        {Vec2{0.22f, 0.26f}, Vec2{0.7f, 0.18f}, Vec2{0.48f, 0.56f}, Vec2{0.82f, 0.5f}},
        {Vec2{0.3f, 0.64f}, Vec2{0.76f, 0.32f}, Vec2{0.18f, 0.16f}, Vec2{0.6f, 0.82f}},
        {Vec2{0.62f, 0.62f}, Vec2{0.16f, 0.42f}, Vec2{0.42f, 0.2f}, Vec2{0.84f, 0.84f}},
        {Vec2{0.8f, 0.2f}, Vec2{0.36f, 0.84f}, Vec2{0.7f, 0.7f}, Vec2{0.2f, 0.6f}},
    }};
    const auto& nuts = kNuts[static_cast<std::size_t>(variant) % kNuts.size()];
    for (std::size_t i = 0; i < nuts.size(); ++i) {
        Vec2 p = nuts[i];
        if (p.y + 0.09f > top) {
            continue;
        }
        crumb(b, p, i % 2 == 0 ? 0.08f : 0.06f, i % 2 == 0 ? kPistachio : kAlmond);
    }
    // Tile art stays opaque: a tileset image has no see-through pixels.
    b.rect({0.1f, 0.45f, 0.8f, 0.02f}, Color::mix(kNougat.base, kNougat.dark, 0.5f));
}

void nougat(Brush& b, int variant) {
    nougatCell(b, 1.0f, variant);
}

// Caramel over the top third, glossy, running down into the nougat.
void drizzle(Brush& b, int variant) {
    constexpr float kBand = 0.7f;
    nougatCell(b, kBand, variant);
    b.rect({0.0f, kBand, 1.0f, 1.0f - kBand}, kCaramel.base);
    constexpr std::array<std::array<Drip, 3>, 3> kDrips{{
        {{{0.18f, 0.08f, 0.2f}, {0.5f, 0.07f, 0.1f}, {0.8f, 0.09f, 0.24f}}},
        {{{0.22f, 0.09f, 0.12f}, {0.55f, 0.08f, 0.26f}, {0.84f, 0.07f, 0.1f}}},
        {{{0.16f, 0.07f, 0.24f}, {0.46f, 0.09f, 0.14f}, {0.78f, 0.08f, 0.18f}}},
    }};
    drips(b, kDrips[static_cast<std::size_t>(variant) % kDrips.size()], kBand, kCaramel.base,
          kCaramel.dark);
    b.rect({0.0f, 0.85f, 1.0f, 0.05f}, kCaramel.light);
    b.circle({0.24f + 0.2f * static_cast<float>(variant), 0.78f}, 0.03f, kCaramel.light);
    topLine(b);
}

}  // namespace

void defineCliffsArt() {
    defineWorld("cliffs", {nougat, drizzle}, layerPainter(drawSky), layerPainter(drawNarrows),
                layerPainter(drawCaramel), layerPainter(drawPass));
}

}  // namespace velmora::art
