#include "art/appearance_clock.hpp"

namespace velmora {

namespace {

// Longer than a frame at the slowest rate the game is drawn at.
constexpr double kGapSeconds = 0.2;
constexpr float kMovedFar = 0.05f;

}  // namespace

double AppearanceClock::age(const engine::GameObject& object, double gameTime, double realTime) {
    engine::Vec2 place = object.transform().position().xy();
    bool fresh = false;
    Shown& shown = memory_.recall(object, Shown{gameTime, realTime, place}, fresh);
    bool cameBack = realTime - shown.lastDrawn > kGapSeconds || realTime < shown.lastDrawn;
    bool moved = engine::distance(place, shown.place) > kMovedFar;
    if (!fresh && (cameBack || moved)) {
        shown.since = gameTime;
    }
    shown.lastDrawn = realTime;
    shown.place = place;
    return gameTime >= shown.since ? gameTime - shown.since : 0.0;
}

}  // namespace velmora
