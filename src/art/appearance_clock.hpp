// How long a drawn object has been on show. Effects come from a pool and are
// shown again and again, so the clock starts over whenever the object comes
// back after a moment of not being drawn, or is drawn at a new place.
#pragma once

#include "art/object_memory.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"

namespace velmora {

class AppearanceClock {
  public:
    // Game seconds since the object appeared; `realTime` tells a gap in drawing.
    double age(const engine::GameObject& object, double gameTime, double realTime);

  private:
    struct Shown {
        double since = 0.0;
        double lastDrawn = 0.0;
        engine::Vec2 place;
    };
    ObjectMemory<Shown> memory_;
};

}  // namespace velmora
