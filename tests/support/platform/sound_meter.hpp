// Measures sound as a mastering engineer would, for the tests of the mix:
// peaks, runs of samples stuck at full scale, and loudness (K-weighted and
// gated, in the manner of broadcast loudness meters, so that a bass-heavy
// march and a bright skip compare as the ear compares them).
#pragma once

#include <cstdint>
#include <vector>

namespace engine::test {

class SoundMeter {
  public:
    static constexpr int kSampleRate = 44100;

    // The loudness of mono samples in LUFS-like units (dB, relative).
    static double loudness(const std::vector<float>& mono);
    static float peak(const std::vector<float>& mono);
    static double decibels(double amplitude);

    // Interleaved 16-bit stereo.
    // The peak of each window of `frames` frames, in dBFS.
    static std::vector<double> windowPeaks(const std::vector<std::int16_t>& stereo, int frames);
    // The longest run of consecutive samples of one channel at full scale
    // (32767 or -32768 or -32767): what clipping leaves behind.
    static int longestRunAtFullScale(const std::vector<std::int16_t>& stereo);
    // The left channel as floats in -1..1.
    static std::vector<float> left(const std::vector<std::int16_t>& stereo);
};

}  // namespace engine::test
