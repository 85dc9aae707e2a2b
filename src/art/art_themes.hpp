// Private to the game's art: the theme files that define the painters, and
// the figures that world sprites and interface icons share.
#pragma once

#include <cmath>

#include "art/game_art.hpp"
#include "art/palette.hpp"
#include "platform/engine/math.hpp"
#include "platform/render/brush.hpp"

namespace velmora::art {

using engine::Brush;

void defineCharacterArt();
void definePickupArt();
void defineCreatureArt();
void defineHazardArt();
void defineSpringArt();
void defineSceneryArt(const GameArtOptions& options);
// Each world's sky, background layers and ground (scenery_kit.hpp).
void defineMeadowArt();
void defineShoreArt();
void defineCliffsArt();
void defineCavesArt();
void defineCastleArt();
void defineEffectArt();
void defineUiArt();
void definePracticeArt();

// Figures drawn in a unit frame (spanning +-0.5), shared by sprites and icons.
void drawCandy(Brush& b, float sparkle);
void drawMagnet(Brush& b);
void drawShieldBubble(Brush& b, float seconds);
void drawGrumpyBlob(Brush& b, float wobble, bool blink);
// A small fierce eye for the hazards with faces, glaring straight ahead.
void fierceEye(Brush& b, engine::Vec2 at, float size);

inline constexpr float kPi = 3.14159265358979323846f;

// Sizes a painter can draw at: finite and not vanishingly small.
inline bool drawable(engine::Vec2 size) {
    return std::isfinite(size.x) && std::isfinite(size.y) && std::fabs(size.x) > 1e-4f &&
           std::fabs(size.y) > 1e-4f && std::fabs(size.x) < 1e6f && std::fabs(size.y) < 1e6f;
}
inline engine::Vec2 absSize(engine::Vec2 size) {
    return {std::fabs(size.x), std::fabs(size.y)};
}
inline float minSide(engine::Vec2 size) {
    return std::min(std::fabs(size.x), std::fabs(size.y));
}
// Position within a repeating cycle, 0..1, without losing precision late in a long run.
inline float cycle(double seconds, double period) {
    double t = std::fmod(seconds, period);
    if (t < 0.0) {
        t += period;
    }
    return static_cast<float>(t / period);
}
inline engine::Vec2 polar(float degrees, float radius) {
    float rad = degrees * engine::kDegToRad;
    return {std::cos(rad) * radius, std::sin(rad) * radius};
}
// A steady per-object offset for idle motion, so that a row of candies does
// not twinkle in step: from where the object stands.
inline float idleOffset(const engine::GameObject& object) {
    engine::Vec3 p = object.transform().position();
    float h =
        std::sin(std::floor(p.x * 2.0f) * 12.9898f + std::floor(p.y * 2.0f) * 78.233f) * 43758.547f;
    return h - std::floor(h);
}

}  // namespace velmora::art
