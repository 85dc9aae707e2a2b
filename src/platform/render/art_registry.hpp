// Procedural art by name. The game registers a painter for each art name
// (the character, a candy, a spring ...); the renderer calls it for every
// visible sprite with the painter set up in the object's own frame: origin
// at the object, y up, in world units for world sprites and in canvas
// pixels for interface sprites, spanning +-size/2.
//
// A painter whose picture does not change from frame to frame says so when it
// is defined, and a backend that can keep pictures draws it once into
// textures and lays those down from then on:
//
//   ArtRegistry::define("ground", paintGround, ArtCaching::Static);
//
// Static: the picture depends on nothing but the sprite's size and tint (and
// on state that changes only from one scene to the next); it must not read the
// time or the object's animator. Scrolling: as Static, for a picture repeated
// across the sprite as many times as its material's texture scale says and
// slid by its texture offset, as a texture on a quad would be; the painter
// draws that itself, and the backend keeps one picture and lays it down
// shifted. Animated art (the default) is drawn anew every frame.
//
// A kept picture holds the sprite's box and, for a painter whose shapes rise
// above or hang below it (a tree's crown, a lamp's glow), as much more above
// and below as its reach says, in heights of the box:
//
//   ArtRegistry::define("hills", paintHills, ArtCaching::Scrolling, 0.5f);
//
// Animated art whose picture comes back the same (a candy between its
// flashes, a creature's steps) is kept per pose, as a sprite sheet keeps a
// frame a pose: its pose function says, from the same context the painter
// reads, which pose the painter is about to paint (a few numbers that, with
// the sprite's size and tint, fix the picture), or that this one is not to
// be kept. Each pose is kept like static art from the second frame that
// shows it; the painter itself paints just as before:
//
//   ArtRegistry::definePosed("candy", paintCandy, [](const ArtContext& ctx, ArtPose& pose) {
//       return twinkle(ctx) == 0.0f;  // kept between its flashes
//   });
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/math.hpp"
#include "platform/render/color.hpp"
#include "platform/render/painter.hpp"

namespace engine {

class GameObject;

struct ArtContext {
    const GameObject& object;
    Vec2 size;
    Color tint;
    double time;  // real seconds since start, for idle motion that must not freeze
    double gameTime;
};

using ArtPainter = std::function<void(Painter&, const ArtContext&)>;

// The numbers that fix a pose, with the sprite's size and tint.
struct ArtPose {
    static constexpr std::size_t kValues = 5;
    std::array<float, kValues> values{};
};
// Fills in the pose the painter would paint; false when it is not to be kept.
using ArtPoseOf = std::function<bool(const ArtContext&, ArtPose&)>;

enum class ArtCaching { Animated, Static, Scrolling, Posed };

struct ArtEntry {
    ArtPainter paint;
    ArtCaching caching = ArtCaching::Animated;
    float reach = 0.0f;  // heights of the box drawn above and below it
    ArtPoseOf pose;      // Posed art: which pose it is in
};

class ArtRegistry {
  public:
    static void define(std::string name, ArtPainter painter,
                       ArtCaching caching = ArtCaching::Animated, float reach = 0.0f);
    static void definePosed(std::string name, ArtPainter painter, ArtPoseOf pose);
    // Null when no painter has that name.
    static const ArtPainter* find(std::string_view name);
    static const ArtEntry* entry(std::string_view name);
    static void clear();
    // Grows with every definition and clear, so that a looked-up entry can be
    // kept and checked instead of looked up again every frame.
    static std::uint64_t generation();
};

}  // namespace engine
