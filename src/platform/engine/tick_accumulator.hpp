// Scaled game time waiting to be spent on fixed steps, counted in ticks of
// 1/300 s. A 1/60 s frame is 5 ticks and the 0.02 s step is 6, so six such
// frames give exactly five steps however long the game runs; no rounding
// slack decides where a step falls.
//
// The ticks are held in fixed point, 56 bits below the tick. Whole and
// half-tick frames add exactly (so at time scale 1 every sum is exact), and
// the tiny scales of an idle or paused level (down to 1e-11) still add
// millions of units a frame, so held-still time keeps accumulating.
#pragma once

#include <cstdint>

namespace engine {

class TickAccumulator {
  public:
    static constexpr std::int64_t kTicksPerSecond = 300;
    static constexpr int kFractionBits = 56;
    // Far more than one frame can spend; a frame's time beyond it is dropped,
    // as the engine would drop it after its last step of the frame anyway.
    static constexpr std::int64_t kCapacityTicks = 128;

    // Adds `seconds` of unscaled time run at `scale`.
    void add(double seconds, float scale);
    bool holds(std::int64_t ticks) const { return units_ >= unitsOf(ticks); }
    // Takes `ticks` out; the caller has checked that they are held.
    void spend(std::int64_t ticks) { units_ -= unitsOf(ticks); }
    // Keeps no more than `ticks`.
    void limitTo(std::int64_t ticks);
    // What is held, in ticks and fractions of a tick.
    double ticks() const;

  private:
    static constexpr std::uint64_t unitsOf(std::int64_t ticks) {
        return static_cast<std::uint64_t>(ticks) << kFractionBits;
    }
    static_assert(kCapacityTicks <= (std::int64_t{1} << (64 - kFractionBits - 1)),
                  "the capacity and a frame's addition must fit in 64 bits");

    std::uint64_t units_ = 0;
};

}  // namespace engine
