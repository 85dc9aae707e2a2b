#include "platform/engine/tick_accumulator.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// 300 x 2^56 is 75 x 2^58: exact in a double, so a frame of 1/60 s (or any
// whole number of ticks) converts to whole ticks without rounding.
constexpr double kUnitsPerSecond =
    static_cast<double>(TickAccumulator::kTicksPerSecond) *
    static_cast<double>(std::uint64_t{1} << TickAccumulator::kFractionBits);
constexpr double kUnitsPerTick =
    static_cast<double>(std::uint64_t{1} << TickAccumulator::kFractionBits);
}  // namespace

void TickAccumulator::add(double seconds, float scale) {
    // Unscaled first: multiplying by a scale of 1 then changes nothing.
    const double units = seconds * kUnitsPerSecond * static_cast<double>(scale);
    if (!(units > 0.0)) {
        return;  // nothing, or not a number
    }
    const std::uint64_t room = unitsOf(kCapacityTicks) - units_;
    if (units >= static_cast<double>(room)) {
        units_ += room;
        return;
    }
    // Below 2^63 here, so the rounding fits; the room is exact, its double may not be.
    units_ += std::min(room, static_cast<std::uint64_t>(std::llround(units)));
}

void TickAccumulator::limitTo(std::int64_t ticks) {
    units_ = std::min(units_, unitsOf(ticks));
}

double TickAccumulator::ticks() const {
    return static_cast<double>(units_) / kUnitsPerTick;
}

}  // namespace engine
