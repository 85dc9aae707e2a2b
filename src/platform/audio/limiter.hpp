// The last stage of the mix: a soft limiter that looks a little ahead.
// Below the knee the sound passes untouched (only delayed); above it the
// gain comes down smoothly before a peak arrives and recovers slowly after,
// so that however many sounds pile up the output bends towards the ceiling
// and never reaches it: louder, a little, but never clipped.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

class Limiter {
  public:
    struct Settings {
        float knee = 0.5f;      // where the gain starts to come down (-6 dBFS)
        float ceiling = 0.89f;  // what the output never reaches (-1 dBFS)
        float releaseSeconds = 0.15f;
    };
    // How far it looks ahead: also how late its output is.
    static constexpr int kLookAhead = 96;  // about 2 ms

    Limiter();
    explicit Limiter(const Settings& settings);

    // Limits interleaved stereo in place.
    void process(float* stereo, int frames);

    // The output level for an input peak: itself below the knee, bending
    // towards the ceiling above it.
    float shaped(float peak) const;

  private:
    float targetGain(float peak) const;
    // The lowest gain wanted over the look-ahead, sample `n` just in.
    float lowestWanted(float wanted, std::size_t n);

    Settings settings_;
    float releaseCoefficient_ = 0.0f;
    std::size_t n_ = 0;  // samples in so far
    // The input waiting to go out.
    std::array<float, 2 * kLookAhead> delayed_{};
    // The wanted gains that may still be the lowest, in the order they came.
    std::array<float, kLookAhead> lowest_{};
    std::array<std::size_t, kLookAhead> lowestAt_{};
    std::size_t lowestFirst_ = 0;
    std::size_t lowestCount_ = 0;
    float released_ = 1.0f;
    // The released gain, averaged over the look-ahead so it moves smoothly.
    std::array<float, kLookAhead> recent_{};
    double recentSum_ = 0.0;
};

}  // namespace engine
