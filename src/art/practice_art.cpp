// The practice run's flag: a little pennant on a pole that stands where the
// run goes back to after a death, in the sky blue the practice run's
// progress line takes. It stands still, so it is kept as a picture.
#include <array>

#include "art/art_themes.hpp"
#include "platform/render/art_registry.hpp"

namespace velmora::art {

namespace {

using engine::Affine;
using engine::Vec2;
namespace pal = velmora::palette;

// Drawn in a box one unit high, its foot at the bottom.
void paintCheckpointFlag(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    const Vec2 size = absSize(ctx.size);
    Brush::Frame unit(b, Affine::scale({size.y, size.y}));
    const float foot = -0.5f;
    const float top = 0.46f;
    const float x = -0.12f;
    b.ellipse({x, foot + 0.02f}, {0.14f, 0.04f}, pal::kOutlineSoft);
    b.stick({x, foot + 0.02f}, {x, top}, 0.045f, pal::kWood.base);
    b.ball({x, top + 0.01f}, 0.045f, pal::kGold);
    const std::array<Vec2, 3> pennant{Vec2{x + 0.02f, top - 0.02f}, Vec2{x + 0.02f, top - 0.34f},
                                      Vec2{x + 0.4f, top - 0.16f}};
    b.outlinedPolygon(pennant, pal::kSky.base);
    const std::array<Vec2, 3> shine{Vec2{x + 0.05f, top - 0.06f}, Vec2{x + 0.05f, top - 0.16f},
                                    Vec2{x + 0.2f, top - 0.11f}};
    b.polygon(shine, pal::kSky.light);
}

}  // namespace

void definePracticeArt() {
    engine::ArtRegistry::define("checkpointFlag", paintCheckpointFlag, engine::ArtCaching::Static);
}

}  // namespace velmora::art
