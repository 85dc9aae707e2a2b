// A small random generator of our own (SplitMix64), so that the same seed
// gives the same search on every compiler and standard library.
#pragma once

#include <cstdint>

namespace velmora {

class SearchRandom {
  public:
    explicit SearchRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [lo, hi).
    float uniform(float lo, float hi) {
        const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
        return lo + static_cast<float>(unit) * (hi - lo);
    }
    // In [0, n).
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }

  private:
    std::uint64_t state_;
};

}  // namespace velmora
