// The colours every game painter shares: one candy-coloured palette, so the
// character, the pickups, the creatures and the interface belong together.
// Friendly things are bright pastels; danger is warmer and darker.
#pragma once

#include "platform/render/brush.hpp"
#include "platform/render/color.hpp"

namespace velmora::palette {

using engine::Color;

// A colour with its lit and shadowed sides, for simple shading.
using Shade = engine::Brush::Shade;

// The dark line drawn around every shape.
inline constexpr Color kOutline = Color::hex(0x3d2440);
inline constexpr Color kOutlineSoft = Color::hex(0x3d2440, 0.55f);
inline constexpr Color kHighlight = Color::hex(0xffffff, 0.75f);
inline constexpr Color kWhite = Color::hex(0xfffdf8);
inline constexpr Color kInk = Color::hex(0x2b1830);  // pupils, mouths
inline constexpr Color kBlush = Color::hex(0xff6f9f, 0.45f);

// Every shape the game's painters draw is outlined and lit alike.
inline constexpr engine::Brush::Style kBrushStyle{kOutline, kHighlight};

// Pastels for the friendly things.
inline constexpr Shade kPink{Color::hex(0xff8cc6), Color::hex(0xffc9e4), Color::hex(0xd9569a)};
inline constexpr Shade kBubblegum{Color::hex(0xff5fa8), Color::hex(0xff9fcb), Color::hex(0xc93a80)};
inline constexpr Shade kMint{Color::hex(0x7fe6c0), Color::hex(0xc4f7e3), Color::hex(0x3fb88f)};
inline constexpr Shade kLemon{Color::hex(0xffe36b), Color::hex(0xfff4b8), Color::hex(0xf0ad2e)};
inline constexpr Shade kSky{Color::hex(0x8fd3ff), Color::hex(0xd2eeff), Color::hex(0x4c9fe0)};
inline constexpr Shade kLilac{Color::hex(0xc6a6ff), Color::hex(0xe6d9ff), Color::hex(0x8d6ad9)};
inline constexpr Shade kPeach{Color::hex(0xffbe94), Color::hex(0xffe1cc), Color::hex(0xe58a5c)};
inline constexpr Shade kCream{Color::hex(0xfff3dc), Color::hex(0xffffff), Color::hex(0xe9cfa6)};
inline constexpr Shade kGold{Color::hex(0xffd23f), Color::hex(0xfff1a1), Color::hex(0xe59a12)};
inline constexpr Shade kGlyph{Color::hex(0xffffff), Color::hex(0xffffff), Color::hex(0xd9cfe8)};
inline constexpr Shade kSilver{Color::hex(0xdfe4ee), Color::hex(0xffffff), Color::hex(0x9aa3b8)};

// Warm, darker tones for what hurts.
inline constexpr Shade kEmber{Color::hex(0xf0523f), Color::hex(0xff9b7a), Color::hex(0xa82c33)};
inline constexpr Shade kFlame{Color::hex(0xff9a2e), Color::hex(0xffd07a), Color::hex(0xd2601a)};
inline constexpr Shade kPlum{Color::hex(0x8a4fb8), Color::hex(0xb98ae0), Color::hex(0x5a2d80)};
inline constexpr Shade kCharcoal{Color::hex(0x4a4058), Color::hex(0x776c88), Color::hex(0x2c2536)};
inline constexpr Shade kSteel{Color::hex(0x8f8aa3), Color::hex(0xc9c5d8), Color::hex(0x5e5970)};
inline constexpr Shade kStone{Color::hex(0x9c8f8a), Color::hex(0xc9bdb5), Color::hex(0x6b5e5a)};
inline constexpr Shade kWood{Color::hex(0xb9774a), Color::hex(0xe0a777), Color::hex(0x7e4a2c)};

// The ground: chocolate cake under mint frosting.
inline constexpr Color kEarth = Color::hex(0x8e5a45);
inline constexpr Color kEarthDark = Color::hex(0x6c3f33);
inline constexpr Color kEarthLight = Color::hex(0xa8705a);
inline constexpr Shade kFrosting{Color::hex(0x9ee57f), Color::hex(0xd4f7bd), Color::hex(0x5fb95a)};

// The sky and the far landscape.
inline constexpr Color kSkyTop = Color::hex(0x8ccdfa);
inline constexpr Color kSkyBottom = Color::hex(0xfde3f1);
inline constexpr Color kCloud = Color::hex(0xffffff, 0.85f);
inline constexpr Color kCloudShade = Color::hex(0xe3ecff, 0.9f);

// Sprinkles on cakes and platforms, and the colours of bursts.
inline constexpr Color kSprinkles[] = {Color::hex(0xff8cc6), Color::hex(0x7fe6c0),
                                       Color::hex(0xffe36b), Color::hex(0x8fd3ff),
                                       Color::hex(0xc6a6ff)};

}  // namespace velmora::palette
