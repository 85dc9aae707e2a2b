// What one try of a way of playing came to: how the run ended (or where it
// stood when the try was stopped), as a plain record that can be passed
// between processes.
#pragma once

#include <cstdint>

namespace velmora {

struct TrialResult {
    enum class End : std::int32_t { Reached, Won, Died, Stuck, Failed };

    End end = End::Failed;
    std::int64_t frames = 0;
    float furthestX = 0.0f;
    std::int32_t candies = 0;
    std::int32_t creatures = 0;
    // Where the character was at the end, and what was near when it died.
    float endX = 0.0f;
    float endY = 0.0f;
    char cause[240] = {};

    bool won() const { return end == End::Won; }
};

}  // namespace velmora
