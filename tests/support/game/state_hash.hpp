// The simulation's state folded into one number, bit for bit: the clock, the
// run's counters, the character and every physics body of the active scene.
// Two runs that hash alike at a frame computed the same frame.
#pragma once

#include <cstdint>

#include "platform/engine/math.hpp"

namespace engine {
class Scene;
}

namespace velmora::test {

// FNV-1a over exact bit patterns: -0.0 and 0.0 differ, as they may in Box2D.
class StateHash {
  public:
    void add(std::uint64_t word);
    void add(float f);
    void add(double d);
    void add(engine::Vec2 v);
    void add(engine::Vec3 v);
    std::uint64_t value() const { return value_; }

    // The clock (frames, steps, game time), the run's candies and creatures,
    // the character's place and turn, and every body's state.
    void addSample(const engine::Scene& scene);

  private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// One sample of `scene` alone.
std::uint64_t stateHashOf(const engine::Scene& scene);

}  // namespace velmora::test
