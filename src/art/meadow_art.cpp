// The candy meadow in the morning: a pale blue sky over lilac and pink
// hills, gumdrop hills behind lollipops, candyfloss trees and bushes in
// front, and chocolate-cake ground under mint frosting.
#include "art/scenery_kit.hpp"

namespace velmora::art {

namespace {

using namespace scenery;

// The air colour for hazed() throughout this world. It is also one end of the sky gradient, which
// ties the distant shapes to the sky behind them.
constexpr Color kAir = pal::kSkyBottom;

// Painted from back to front: the gradient fills the whole box, then come sun, hills and clouds,
// each over what is already there.
void drawSky(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float w = l.w;
    float h = l.h;
    b.gradient(l.box(), pal::kSkyBottom, pal::kSkyTop);
    // The second argument of place is the half width of the shape as a share of the layer's width.
    // The glow's radius is measured in heights, hence the division by w: in a layer four times as
    // wide as high, 0.16 h becomes 0.04.
    l.place(0.78f, 0.16f * h / w, [&](float x, int) {
        b.glow({x, l.y(0.78f)}, 0.16f * h, pal::kLemon.light.withAlpha(0.8f));
        b.circle({x, l.y(0.78f)}, 0.07f * h, pal::kLemon.light);
    });
    // u and rx are shares of the layer's width, ry of its height.
    struct Hill {
        float u, rx, ry;
        Color c;
    };
    const std::array<Hill, 5> hills{{{0.06f, 0.17f, 0.24f, pal::kLilac.light},
                                     {0.29f, 0.2f, 0.32f, pal::kPink.light},
                                     {0.5f, 0.15f, 0.2f, pal::kLilac.light},
                                     {0.7f, 0.19f, 0.28f, pal::kPink.light},
                                     {0.9f, 0.14f, 0.22f, pal::kSky.light}}};
    for (const Hill& hill : hills) {
        l.place(hill.u, hill.rx, [&](float x, int) {
            b.dome({x, l.bottom}, {hill.rx * w, hill.ry * h}, hazed(hill.c, kAir, 0.35f));
        });
    }
    constexpr std::array<Vec2, 4> kClouds{Vec2{0.1f, 0.8f}, Vec2{0.37f, 0.64f}, Vec2{0.6f, 0.86f},
                                          Vec2{0.86f, 0.6f}};
    // Large and small clouds alternate, with r at 0.06 h for even indices and 0.045 h for odd
    // ones.
    for (std::size_t i = 0; i < kClouds.size(); ++i) {
        float r = h * (i % 2 == 0 ? 0.06f : 0.045f);
        l.place(kClouds[i].x, 1.6f * r / w, [&](float x, int) {
            cloud(b, {x, l.y(kClouds[i].y)}, r, pal::kCloud, pal::kCloudShade);
        });
    }
}

// A gumdrop hill: a soft dome dusted with sugar.
void gumdrop(Brush& b, Vec2 base, Vec2 radii, Color c) {
    softDome(b, base, radii, c, 0.12f);
    // Mixed from the dome's own colour, which the callers have already hazed, so the sugar fades
    // along with its hill.
    const Color sugar = Color::mix(c, pal::kWhite, 0.55f).withAlpha(0.7f);
    // In units of the dome's radii, measured from the middle of its base. Each grain lies inside
    // the unit circle, the farthest at about 0.81, so the sugar stays on the dome whatever its
    // proportions.
    constexpr std::array<Vec2, 7> kGrains{Vec2{-0.5f, 0.3f},  Vec2{-0.2f, 0.62f}, Vec2{0.15f, 0.8f},
                                          Vec2{0.45f, 0.45f}, Vec2{-0.6f, 0.08f}, Vec2{0.1f, 0.35f},
                                          Vec2{0.65f, 0.12f}};
    for (Vec2 g : kGrains) {
        b.circle(base + Vec2{g.x * radii.x, g.y * radii.y}, radii.x * 0.035f, sugar);
    }
}

// The same pair of hills is drawn twice, half a layer apart, so the picture repeats every half
// width. Sizes across are therefore taken from p, half the width: 0.48 p is 0.24 of the layer,
// just within the 0.25 given to place.
void drawHills(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float p = l.w * 0.5f;
    for (int k = 0; k < 2; ++k) {
        float u = 0.5f * static_cast<float>(k);
        l.place(u + 0.15f, 0.25f, [&](float x, int) {
            gumdrop(b, {x, l.bottom}, {0.48f * p, 0.85f * l.h}, hazed(pal::kMint.base, kAir, 0.6f));
        });
        l.place(u + 0.4f, 0.17f, [&](float x, int) {
            gumdrop(b, {x, l.bottom}, {0.32f * p, 0.55f * l.h}, hazed(pal::kPink.base, kAir, 0.6f));
        });
    }
}

// The candy shade arrives already hazed; haze is applied here to the stick alone, as hazing the
// candy again would fade it twice. The centre sits one radius below the full height, so with
// height 1 the radius is 0.24, the centre is at 0.76 and the candy ends at 1, outline aside.
void lollipop(Brush& b, Vec2 foot, float height, const pal::Shade& candy, float spin, float haze) {
    float r = height * 0.24f;
    Vec2 top = foot + Vec2{0.0f, height - r};
    b.stick(foot, top, height * 0.05f, hazed(pal::kCream.base, kAir, haze));
    // Coarse shapes: this is scenery, big on screen and many times over.
    float ow = b.outlineFor(r * 2.0f);
    b.blob(top, r + ow, pal::kOutline.withAlpha(0.5f));
    b.blob(top, r, candy.dark);
    // Shifted up and left and a little smaller than the dark disc, so a dark rim remains, widest
    // at the lower right.
    b.blob(top + Vec2{-0.05f * r, 0.07f * r}, r * 0.88f, candy.base);
    b.blob(top + Vec2{-0.35f * r, 0.4f * r}, r * 0.22f, candy.light);
    std::array<Vec2, 7> swirl{};
    // The seven points wind backwards through 500 degrees while the radius grows from 0.15 r to
    // 0.8 r. With spin 90 the middle point has t = 0.5 and lies at -160 degrees, 0.475 r out. Half
    // the line's width adds 0.08 r, which still leaves the swirl inside the candy.
    for (int i = 0; i < 7; ++i) {
        float t = static_cast<float>(i) / 6.0f;
        swirl[i] = top + polar(spin - 500.0f * t, r * (0.15f + 0.65f * t));
    }
    b.polyline(swirl, r * 0.16f, pal::kWhite.withAlpha(0.8f));
}

// Built in two equal halves like the hills. In each half the mound comes first, because the sticks
// start a little above the layer's bottom and have to show in front of it.
void drawLollipops(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    float p = l.w * 0.5f;
    constexpr float kHaze = 0.4f;
    for (int k = 0; k < 2; ++k) {
        float u = 0.5f * static_cast<float>(k);
        l.place(u + 0.25f, 0.25f, [&](float x, int) {
            softDome(b, {x, l.bottom}, {0.5f * p, 0.42f * h}, hazed(pal::kMint.base, kAir, kHaze),
                     0.25f);
        });
        l.place(u + 0.11f, 0.05f, [&](float x, int) {
            lollipop(b, {x, l.y(0.08f)}, 0.6f * h, hazed(pal::kPink, kAir, kHaze), 90.0f, kHaze);
        });
        l.place(u + 0.35f, 0.06f, [&](float x, int) {
            lollipop(b, {x, l.y(0.04f)}, 0.78f * h, hazed(pal::kLemon, kAir, kHaze), 30.0f, kHaze);
        });
    }
}

// All outlines are laid down before any fill, so they show only around the joined silhouette;
// outlining puff by puff would draw lines across the neighbours. Sizes are multiples of h: the
// middle puff reaches 0.9 h, and the bush spreads 0.75 h to each side of its foot.
void bush(Brush& b, Vec2 foot, float h, const pal::Shade& leaf) {
    float ow = b.outlineFor(h);
    constexpr std::array<Vec2, 3> kPuffs{Vec2{-0.45f, 0.32f}, Vec2{0.0f, 0.5f}, Vec2{0.45f, 0.3f}};
    constexpr std::array<float, 3> kSizes{0.3f, 0.4f, 0.28f};
    b.dome(foot, Vec2{0.75f * h + ow, 0.45f * h + ow}, pal::kOutline.withAlpha(0.5f));
    for (std::size_t i = 0; i < kPuffs.size(); ++i) {
        b.blob(foot + kPuffs[i] * h, kSizes[i] * h + ow, pal::kOutline.withAlpha(0.5f));
    }
    b.dome(foot, {0.75f * h, 0.45f * h}, leaf.dark);
    for (std::size_t i = 0; i < kPuffs.size(); ++i) {
        b.blob(foot + kPuffs[i] * h, kSizes[i] * h, leaf.base);
        // Half the puff's size and moved by 0.1 h, which keeps the highlight inside even the
        // smallest puff.
        b.blob(foot + kPuffs[i] * h + Vec2{-0.06f * h, 0.08f * h}, kSizes[i] * h * 0.5f,
               leaf.light.withAlpha(0.6f));
    }
    b.circle(foot + Vec2{-0.2f, 0.2f} * h, 0.06f * h, pal::kPink.base);
    b.circle(foot + Vec2{0.3f, 0.15f} * h, 0.05f * h, pal::kPink.base);
    b.circle(foot + Vec2{0.1f, 0.55f} * h, 0.05f * h, pal::kLemon.base);
}

// Candyfloss on a paper stick: a tree of the glade.
void candyfloss(Brush& b, Vec2 foot, float h, const pal::Shade& floss) {
    // The puffs are placed around this point, not around the foot. They hang down to 0.42 h,
    // hiding the end of the stick, and rise to 1.07 h, so the tree is slightly taller than h.
    Vec2 top = foot + Vec2{0.0f, h * 0.62f};
    standingStick(b, foot, top, h * 0.06f, pal::kCream.base);
    float ow = b.outlineFor(h);
    constexpr std::array<Vec2, 5> kPuffs{Vec2{-0.22f, 0.0f}, Vec2{0.2f, 0.02f}, Vec2{0.0f, 0.18f},
                                         Vec2{-0.12f, 0.3f}, Vec2{0.14f, 0.26f}};
    // Paired with kPuffs by index, so both arrays need the same length and order.
    constexpr std::array<float, 5> kSizes{0.2f, 0.2f, 0.22f, 0.15f, 0.14f};
    for (std::size_t i = 0; i < kPuffs.size(); ++i) {
        b.blob(top + kPuffs[i] * h, kSizes[i] * h + ow, pal::kOutline.withAlpha(0.45f));
    }
    for (std::size_t i = 0; i < kPuffs.size(); ++i) {
        b.blob(top + kPuffs[i] * h, kSizes[i] * h, floss.base);
    }
    // Starts at 2 to light only the three upper puffs; the lower two must stay first in kPuffs. A
    // separate pass keeps later fills from covering the highlights.
    for (std::size_t i = 2; i < kPuffs.size(); ++i) {
        b.blob(top + kPuffs[i] * h + Vec2{-0.04f * h, 0.05f * h}, kSizes[i] * h * 0.5f,
               floss.light.withAlpha(0.7f));
    }
}

// The bushes are painted first and the candyfloss trees over them. This layer has the least haze
// of the meadow's layers.
void drawGlade(Layer& l, const engine::ArtContext&) {
    Brush& b = l.b;
    float h = l.h;
    constexpr float kHaze = 0.2f;
    const std::array<float, 3> bushes{0.08f, 0.42f, 0.74f};
    // The middle bush differs from its neighbours, lower and mint instead of frosting-coloured, to
    // break up the row.
    for (std::size_t i = 0; i < bushes.size(); ++i) {
        l.place(bushes[i], 0.08f, [&](float x, int) {
            bush(b, {x, l.bottom}, (i == 1 ? 0.5f : 0.7f) * h,
                 hazed(i == 1 ? pal::kMint : pal::kFrosting, kAir, kHaze));
        });
    }
    // Tall enough to stand well over the ground in front of them.
    l.place(0.24f, 0.06f, [&](float x, int) {
        candyfloss(b, {x, l.bottom}, 1.4f * h, hazed(pal::kPink, kAir, kHaze));
    });
    l.place(0.58f, 0.06f, [&](float x, int) {
        candyfloss(b, {x, l.bottom}, 1.25f * h, hazed(pal::kSky, kAir, kHaze));
    });
    l.place(0.9f, 0.06f, [&](float x, int) {
        candyfloss(b, {x, l.bottom}, 1.35f * h, hazed(pal::kLilac, kAir, kHaze));
    });
}

// One cell of cake, spanning [0, 1] x [0, 1]; crumbs only below `top`.
void cakeCell(Brush& b, float top, int variant) {
    b.rect({0.0f, 0.0f, 1.0f, top}, pal::kEarth);
    constexpr std::array<std::array<Vec2, 4>, 4> kCrumbs{{
        {Vec2{0.22f, 0.28f}, Vec2{0.68f, 0.16f}, Vec2{0.5f, 0.55f}, Vec2{0.84f, 0.48f}},
        {Vec2{0.3f, 0.62f}, Vec2{0.76f, 0.3f}, Vec2{0.18f, 0.14f}, Vec2{0.58f, 0.82f}},
        {Vec2{0.62f, 0.6f}, Vec2{0.16f, 0.42f}, Vec2{0.42f, 0.2f}, Vec2{0.84f, 0.84f}},
        {Vec2{0.8f, 0.2f}, Vec2{0.36f, 0.84f}, Vec2{0.7f, 0.7f}, Vec2{0.2f, 0.62f}},
    }};
    // The modulo keeps the row valid when there are more variants than crumb patterns.
    const auto& crumbs = kCrumbs[static_cast<std::size_t>(variant) % kCrumbs.size()];
    for (std::size_t i = 0; i < crumbs.size(); ++i) {
        Vec2 p = crumbs[i];
        // The margin is a little more than the largest crumb size, 0.07, so crumbs keep clear of
        // the edge. With top at 0.7 a crumb at 0.55 stays and one at 0.84 is dropped; with top at
        // 1 both stay.
        if (p.y + 0.08f > top) {
            continue;
        }
        crumb(b, p, i % 2 == 0 ? 0.07f : 0.05f, i == 2 ? pal::kEarthLight : pal::kEarthDark);
    }
}

void cake(Brush& b, int variant) {
    cakeCell(b, 1.0f, variant);
}

// Frosting over the top 30 % of a cell, with drips hanging into the cake.
void frosting(Brush& b, int variant) {
    constexpr float kBand = 0.7f;
    cakeCell(b, kBand, variant);
    // A dark seam just under the frosting. It goes over the cake but before the drips, which have
    // to hang across it.
    b.rect({0.0f, kBand - 0.035f, 1.0f, 0.035f}, pal::kEarthDark);
    b.rect({0.0f, kBand, 1.0f, 1.0f - kBand}, pal::kFrosting.base);
    constexpr std::array<std::array<Drip, 3>, 3> kDrips{{
        {{{0.2f, 0.1f, 0.13f}, {0.55f, 0.08f, 0.2f}, {0.83f, 0.07f, 0.09f}}},
        {{{0.16f, 0.07f, 0.1f}, {0.42f, 0.1f, 0.16f}, {0.76f, 0.09f, 0.22f}}},
        {{{0.28f, 0.09f, 0.21f}, {0.58f, 0.07f, 0.09f}, {0.82f, 0.08f, 0.14f}}},
    }};
    // There are three drip patterns but four of crumbs, so variant 3 combines the last crumbs with
    // the first drips.
    drips(b, kDrips[static_cast<std::size_t>(variant) % kDrips.size()], kBand, pal::kFrosting.base,
          pal::kFrosting.dark);
    b.rect({0.0f, 0.84f, 1.0f, 0.06f}, pal::kFrosting.light);
    topLine(b);
    // Moves the first sprinkle right and the second left by 0.12 per variant. This is not wrapped,
    // so the variant has to stay small and not negative: at 5 the first one ends at 0.98, at 6 it
    // would leave the cell. The colour index also relies on a variant of at least 0.
    float sprinkle = 0.12f * static_cast<float>(variant);
    b.line({0.3f + sprinkle, 0.76f}, {0.38f + sprinkle, 0.8f}, 0.035f,
           pal::kSprinkles[variant % 5]);
    b.line({0.7f - sprinkle, 0.79f}, {0.76f - sprinkle, 0.74f}, 0.035f,
           pal::kSprinkles[(variant + 3) % 5]);
}

}  // namespace

// The layers are passed from far to near, with haze falling from 0.6 on the hills to 0.4 and 0.2.
// The name is the same text as the first entry of kSceneryWorlds, the world without a suffix.
void defineMeadowArt() {
    defineWorld("meadow", {cake, frosting}, layerPainter(drawSky), layerPainter(drawHills),
                layerPainter(drawLollipops), layerPainter(drawGlade));
}

}  // namespace velmora::art
