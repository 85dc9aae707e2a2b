// The sugar castle by night: stars and the moon over Velmora Castle on its
// hill, the brittle ramparts with their towers, macaron towers with lit
// windows and pennants, sugar cubes and lamp posts along the road, and
// sugar-cube bricks under pink icing.
#include "art/scenery_kit.hpp"

namespace velmora::art {

namespace {

using namespace scenery;

constexpr Color kNightTop = Color::hex(0x2c3470);
constexpr Color kAir = Color::hex(0xa77cc4);
constexpr pal::Shade kSugar{Color::hex(0xf4efff), Color::hex(0xffffff), Color::hex(0xc9bde8)};
constexpr pal::Shade kBrittle{Color::hex(0xe3a64e), Color::hex(0xffd08a), Color::hex(0xad7128)};
constexpr pal::Shade kIcing{Color::hex(0xff9fcc), Color::hex(0xffd0e6), Color::hex(0xd96a9e)};
constexpr pal::Shade kRoof{Color::hex(0xff7eb6), Color::hex(0xffb3d6), Color::hex(0xc9508a)};
constexpr Color kWindow = Color::hex(0xffe48a);
constexpr Color kMortar = Color::hex(0xcbbfe3);

// A lit window with a round top.
void window(Brush& b, Vec2 at, float w, float h) {
    b.glow(at + Vec2{0.0f, h * 0.5f}, w * 2.2f, kWindow.withAlpha(0.35f));
    b.roundRect({at.x - w * 0.5f, at.y, w, h}, w * 0.5f, kWindow);
}

// A round tower with a cone roof; `haze` takes it into the night air.
void tower(Brush& b, Rect body, const pal::Shade& wall, float haze, int windows) {
    pal::Shade s = hazed(wall, kAir, haze);
    pal::Shade roof = hazed(kRoof, kAir, haze);
    softBlock(b, body, body.w * 0.08f, s.base, 0.35f);
    b.rect({body.x + body.w * 0.65f, body.y, body.w * 0.3f, body.h}, s.dark.withAlpha(0.6f));
    Vec2 top{body.x + body.w * 0.5f, body.y + body.h};
    b.triangle(top + Vec2{-body.w * 0.65f, 0.0f}, top + Vec2{body.w * 0.65f, 0.0f},
               top + Vec2{0.0f, body.w * 1.2f}, roof.base);
    b.triangle(top, top + Vec2{body.w * 0.65f, 0.0f}, top + Vec2{0.0f, body.w * 1.2f},
               roof.dark.withAlpha(0.5f));
    for (int i = 0; i < windows; ++i) {
        float y = body.y + body.h * (0.25f + 0.35f * static_cast<float>(i));
        window(b, {top.x, y}, body.w * 0.22f, body.w * 0.32f);
    }
}

void drawNight(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    float w = l.w;
    b.gradient(l.box(), kAir, kNightTop);
    for (int i = 0; i < 14; ++i) {
        float u = (static_cast<float>(i) + hash01(i, 31)) / 14.0f;
        float v = 0.5f + 0.45f * hash01(i, 37);
        float r = h * (0.005f + 0.006f * hash01(i, 41));
        l.place(u, 0.01f, [&](float x, int) {
            b.sparkle({x, l.y(v)}, r * 1.8f, Color::hex(0xfff6d8, 0.9f));
        });
    }
    l.place(0.18f, 0.2f * h / w, [&](float x, int) {
        Vec2 moon{x, l.y(0.78f)};
        b.glow(moon, 0.2f * h, Color::hex(0xfff1c8, 0.45f));
        b.circle(moon, 0.075f * h, Color::hex(0xfff4cf));
        b.circle(moon + Vec2{0.02f * h, 0.015f * h}, 0.014f * h, Color::hex(0xf0dfae));
        b.circle(moon + Vec2{-0.025f * h, -0.02f * h}, 0.01f * h, Color::hex(0xf0dfae));
    });
    // Velmora Castle on its hill, far off, standing over the ramparts.
    l.place(0.5f, 0.22f, [&](float x, int) {
        b.dome({x, l.bottom}, {0.26f * w, 0.5f * h}, hazed(kSugar.dark, kAir, 0.55f));
        float base = l.y(0.46f);
        Rect keep{x - 0.06f * w, base, 0.12f * w, 0.26f * h};
        tower(b, keep, kSugar, 0.45f, 2);
        tower(b, {x - 0.14f * w, base, 0.05f * w, 0.2f * h}, kSugar, 0.5f, 1);
        tower(b, {x + 0.09f * w, base, 0.05f * w, 0.22f * h}, kSugar, 0.5f, 1);
        tower(b, {x - 0.02f * w, base + 0.26f * h, 0.04f * w, 0.1f * h}, kSugar, 0.45f, 1);
    });
}

// A stretch of rampart in brittle: a wall with its merlons along the top.
void rampart(Brush& b, float x0, float x1, float bottom, float top, float haze) {
    pal::Shade s = hazed(kBrittle, kAir, haze);
    float height = top - bottom;
    // No outline at the ends, and a pixel over them: the next copy's wall
    // carries straight on without a crack between the two.
    float lap = b.px(1.0f);
    b.rect({x0 - lap, bottom, x1 - x0 + 2.0f * lap, height}, s.base);
    b.rect({x0 - lap, top - b.outlineFor(height), x1 - x0 + 2.0f * lap, b.outlineFor(height)},
           pal::kOutline.withAlpha(0.35f));
    b.rect({x0, top - height * 0.12f, x1 - x0, height * 0.05f}, s.light.withAlpha(0.6f));
    // A whole number of merlons along the stretch, so the next stretch carries on in step.
    int merlons = clampedInt(std::round((x1 - x0) / (0.4f * height)), 1, 48);
    float gap = (x1 - x0) / static_cast<float>(merlons);
    for (int i = 0; i < merlons; ++i) {
        float x = x0 + gap * static_cast<float>(i);
        softBlock(b, {x, top, gap * 0.5f, std::min(gap * 0.5f, height * 0.2f) * 0.9f}, 0.0f, s.base,
                  0.35f);
    }
    for (int i = 0; i < 8; ++i) {
        Vec2 p{x0 + (x1 - x0) * hash01(i, 43), bottom + height * (0.15f + 0.6f * hash01(i, 47))};
        crumb(b, p, height * 0.04f, hazed(Color::hex(0x9c5f2a), kAir, haze));
    }
}

void drawRamparts(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    float w = l.w;
    constexpr float kHaze = 0.5f;
    // The wall runs the whole picture, a copy for each, meeting its neighbours.
    l.place(0.5f, 0.5f, [&](float x, int) {
        rampart(b, x - 0.5f * w, x + 0.5f * w, l.bottom, l.y(0.58f), kHaze);
    });
    for (float u : {0.12f, 0.88f}) {
        l.place(u, 0.05f, [&](float x, int) {
            tower(b, {x - 0.035f * w, l.bottom, 0.07f * w, 0.7f * h}, kBrittle, kHaze, 2);
        });
    }
    // Slender spires along the wall, each with its pennant.
    for (float u : {0.34f, 0.5f, 0.66f}) {
        l.place(u, 0.02f, [&](float x, int) {
            tower(b, {x - 0.012f * w, l.y(0.58f), 0.024f * w, 0.12f * h}, kSugar, kHaze, 0);
            Vec2 pole{x, l.y(0.7f) + 0.024f * w * 1.2f};
            b.line(pole, pole + Vec2{0.0f, 0.06f * h}, 0.004f * w,
                   hazed(pal::kCream.dark, kAir, kHaze));
            b.triangle(pole + Vec2{0.0f, 0.06f * h}, pole + Vec2{0.0f, 0.035f * h},
                       pole + Vec2{0.03f * w, 0.048f * h}, hazed(pal::kLemon.base, kAir, kHaze));
        });
    }
}

// A tower crowned with a macaron and a pennant.
void macaronTower(Brush& b, Vec2 foot, float width, float height, const pal::Shade& shell,
                  float haze) {
    pal::Shade wall = hazed(kSugar, kAir, haze);
    pal::Shade m = hazed(shell, kAir, haze);
    Rect body{foot.x - width * 0.5f, foot.y, width, height};
    softBlock(b, body, width * 0.1f, wall.base, 0.35f);
    b.rect({body.x + width * 0.68f, body.y, width * 0.26f, height}, wall.dark.withAlpha(0.5f));
    for (int i = 0; i < 2; ++i) {
        window(b, {foot.x, foot.y + height * (0.3f + 0.35f * static_cast<float>(i))}, width * 0.24f,
               width * 0.34f);
    }
    Vec2 top{foot.x, foot.y + height};
    float r = width * 0.75f;
    b.ballEllipse(top + Vec2{0.0f, r * 0.2f}, {r, r * 0.32f}, m);
    b.roundRect({top.x - r * 0.92f, top.y + r * 0.38f, r * 1.84f, r * 0.18f}, r * 0.09f,
                hazed(pal::kCream.base, kAir, haze));
    b.ballEllipse(top + Vec2{0.0f, r * 0.72f}, {r, r * 0.32f}, m);
    Vec2 pole = top + Vec2{0.0f, r * 1.0f};
    b.line(pole, pole + Vec2{0.0f, r * 1.1f}, width * 0.05f, hazed(pal::kCream.dark, kAir, haze));
    b.triangle(pole + Vec2{0.0f, r * 1.1f}, pole + Vec2{0.0f, r * 0.7f},
               pole + Vec2{r * 0.8f, r * 0.9f}, hazed(pal::kLemon.base, kAir, haze));
}

void drawTowers(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    float w = l.w;
    constexpr float kHaze = 0.3f;
    struct TowerAt {
        float u, width, height;
        const pal::Shade* shell;
    };
    const std::array<TowerAt, 3> towers{{{0.1f, 0.06f, 0.55f, &pal::kPink},
                                         {0.45f, 0.07f, 0.7f, &pal::kMint},
                                         {0.78f, 0.055f, 0.5f, &pal::kLilac}}};
    for (const TowerAt& t : towers) {
        l.place(t.u, t.width, [&](float x, int) {
            macaronTower(b, {x, l.bottom}, t.width * w, t.height * h, *t.shell, kHaze);
        });
    }
}

// A sugar cube, glinting.
void sugarCube(Brush& b, Vec2 foot, float size) {
    Rect r = standingOn(b, {foot.x - size * 0.5f, foot.y, size, size});
    b.box(r, size * 0.15f, kSugar);
    b.sparkle({r.x + size * 0.72f, r.y + size * 0.72f}, size * 0.16f, pal::kWhite);
}

// A lamp post along the road, its lamp lit.
void lampPost(Brush& b, Vec2 foot, float h) {
    standingStick(b, foot, foot + Vec2{0.0f, h * 0.85f}, h * 0.06f, kSugar.dark);
    b.roundRect({foot.x - h * 0.08f, foot.y + h * 0.84f, h * 0.16f, h * 0.05f}, h * 0.02f,
                kIcing.dark);
    lamp(b, foot + Vec2{0.0f, h * 0.95f}, h * 0.07f, kWindow);
}

void drawRoad(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    constexpr std::array<Vec2, 5> kCubes{Vec2{0.06f, 0.0f}, Vec2{0.1f, 0.0f}, Vec2{0.08f, 1.0f},
                                         Vec2{0.55f, 0.0f}, Vec2{0.86f, 0.0f}};
    float cube = 0.3f * h;
    for (Vec2 c : kCubes) {
        l.place(c.x, 0.03f, [&](float x, int) { sugarCube(b, {x, l.bottom + c.y * cube}, cube); });
    }
    for (float u : {0.3f, 0.7f}) {
        l.place(u, 0.02f, [&](float x, int) { lampPost(b, {x, l.bottom}, 1.05f * h); });
    }
}

// Sugar-cube bricks spanning [0, 1] x [0, top]: a whole row across the
// middle, and half rows at the top and bottom that make whole rows with the
// cells above and below.
void bricksCell(Brush& b, float top, int variant) {
    b.rect({0.0f, 0.0f, 1.0f, top}, kSugar.base);
    constexpr float kJoint = 0.035f;
    for (float y : {0.25f, 0.75f}) {
        if (y + kJoint <= top) {
            b.rect({0.0f, y, 1.0f, kJoint}, kMortar);
        }
    }
    b.rect({0.02f, 0.0f, kJoint, 0.25f}, kMortar);
    b.rect({0.48f, 0.25f, kJoint, std::min(0.5f, top - 0.25f)}, kMortar);
    if (top > 0.75f + kJoint) {
        b.rect({0.02f, 0.75f, kJoint, top - 0.75f}, kMortar);
    }
    b.rect({0.56f, 0.62f, 0.34f, 0.04f}, kSugar.light);
    if (top >= 1.0f) {
        Vec2 glint = variant % 2 == 0 ? Vec2{0.8f, 0.44f} : Vec2{0.28f, 0.5f};
        b.sparkle(glint, 0.06f, pal::kWhite);
    }
}

void bricks(Brush& b, int variant) {
    bricksCell(b, 1.0f, variant);
}

// Pink icing over the top, running down between the bricks, with sugar pearls.
void icing(Brush& b, int variant) {
    constexpr float kBand = 0.68f;
    bricksCell(b, kBand, variant);
    b.rect({0.0f, kBand, 1.0f, 1.0f - kBand}, kIcing.base);
    constexpr std::array<std::array<Drip, 3>, 3> kDrips{{
        {{{0.18f, 0.09f, 0.16f}, {0.5f, 0.08f, 0.09f}, {0.8f, 0.09f, 0.2f}}},
        {{{0.2f, 0.08f, 0.1f}, {0.54f, 0.09f, 0.22f}, {0.84f, 0.07f, 0.12f}}},
        {{{0.16f, 0.09f, 0.2f}, {0.46f, 0.08f, 0.12f}, {0.78f, 0.08f, 0.16f}}},
    }};
    drips(b, kDrips[static_cast<std::size_t>(variant) % kDrips.size()], kBand, kIcing.base,
          kIcing.dark);
    b.rect({0.0f, 0.85f, 1.0f, 0.05f}, kIcing.light);
    for (int i = 0; i < 3; ++i) {
        b.circle(
            {0.18f + 0.32f * static_cast<float>(i) + 0.04f * static_cast<float>(variant), 0.77f},
            0.035f, pal::kWhite);
    }
    topLine(b);
}

}  // namespace

void defineCastleArt() {
    defineWorld("castle", {bricks, icing}, layerPainter(drawNight), layerPainter(drawRamparts),
                layerPainter(drawTowers), layerPainter(drawRoad));
}

}  // namespace velmora::art
