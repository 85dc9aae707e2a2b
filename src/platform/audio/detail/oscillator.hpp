// The waveforms every sound of the synthesiser is made of, one sample at a
// time: shared by the clips made whole (Synth) and the tunes played as they
// go (SongPlayer), so a note sounds the same either way.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/audio/synth.hpp"

namespace engine::detail {

inline constexpr double kTwoPi = 6.283185307179586476925286766559;

// Marsaglia's xorshift: tiny, fast and the same everywhere.
class NoiseSource {
  public:
    NoiseSource() : NoiseSource(1) {}
    explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// Smooths the jumps of square and saw waves so they do not alias into
// a harsh buzz (polynomial band-limited step).
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One sample of a waveform at phase `t` (0..1) advancing `dt` per sample.
inline double waveSample(Waveform wave, double t, double dt, NoiseSource& noise) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * t);
        case Waveform::Square: {
            double v = t < 0.5 ? 1.0 : -1.0;
            return v + polyBlep(t, dt) - polyBlep(std::fmod(t + 0.5, 1.0), dt);
        }
        case Waveform::Triangle:
            return 1.0 - 4.0 * std::fabs(t - 0.5);
        case Waveform::Saw:
            return 2.0 * t - 1.0 - polyBlep(t, dt);
        case Waveform::Noise:
            return noise.next();
    }
    return 0.0;
}

}  // namespace engine::detail
