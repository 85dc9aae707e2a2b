// The last stage of the mix: quiet sound untouched, loud sound bent under
// the ceiling without flat tops, the gain coming back after a burst.
#include "platform/audio/limiter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/audio/synth.hpp"

namespace {

using engine::Limiter;

constexpr int kRate = engine::Synth::kSampleRate;

// Interleaved stereo: the same sine on both sides.
std::vector<float> sine(float amplitude, double seconds, double hz = 440.0) {
    std::vector<float> out(2 * static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < out.size() / 2; ++i) {
        const auto v = static_cast<float>(
            amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
        out[2 * i] = v;
        out[2 * i + 1] = v;
    }
    return out;
}

float peakOf(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float p = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) {
        p = std::max(p, std::fabs(s[i]));
    }
    return p;
}

TEST(LimiterTest, QuietSoundPassesUntouchedOnlyLater) {
    const std::vector<float> in = sine(0.45f, 0.2);
    std::vector<float> out = in;
    Limiter().process(out.data(), static_cast<int>(out.size() / 2));
    const std::size_t delay = 2 * (Limiter::kLookAhead - 1);
    for (std::size_t i = 0; i + delay < in.size(); ++i) {
        ASSERT_FLOAT_EQ(out[i + delay], in[i]) << i;
    }
}

TEST(LimiterTest, LoudSoundStaysUnderTheCeilingWithoutFlatTops) {
    for (float amplitude : {0.8f, 1.5f, 4.0f, 40.0f}) {
        std::vector<float> out = sine(amplitude, 0.5);
        // A sudden louder burst, the worst case for a limiter that reacts late.
        const std::vector<float> burst = sine(amplitude * 2.0f, 0.005, 3000.0);
        std::copy(burst.begin(), burst.end(), out.begin() + 2 * 10000);
        Limiter limiter;
        limiter.process(out.data(), static_cast<int>(out.size() / 2));
        const float peak = peakOf(out);
        EXPECT_LE(peak, Limiter::Settings{}.ceiling) << amplitude;
        // The gain moved smoothly: it shaped the wave, it did not cut it, so
        // no two neighbouring samples sit at the top together for long.
        int longest = 0;
        for (std::size_t i = 2, run = 0; i < out.size(); i += 2) {
            run = std::fabs(out[i]) > 0.999f * peak && out[i] == out[i - 2] ? run + 1 : 0;
            longest = std::max(longest, static_cast<int>(run));
        }
        EXPECT_LE(longest, 1) << amplitude;
        // And it is louder than a quieter input, a little.
        EXPECT_GT(peak, Limiter::Settings{}.knee) << amplitude;
    }
}

TEST(LimiterTest, TheGainComesBackAfterABurst) {
    std::vector<float> out = sine(3.0f, 0.1);
    const std::vector<float> quiet = sine(0.3f, 1.0);
    out.insert(out.end(), quiet.begin(), quiet.end());
    Limiter().process(out.data(), static_cast<int>(out.size() / 2));
    // Soon after: still held down. A second later: the quiet sine whole again.
    const std::size_t burstEnd = 2 * static_cast<std::size_t>(0.1 * kRate);
    EXPECT_LT(peakOf(out, burstEnd + 2000, burstEnd + 4000), 0.2f);
    EXPECT_NEAR(peakOf(out, out.size() - 2 * 4410), 0.3f, 0.005f);
}

TEST(LimiterTest, ShapedLevelBendsFromTheKneeTowardsTheCeiling) {
    Limiter limiter;
    const Limiter::Settings s;
    float last = 0.0f;
    for (float peak : {0.1f, 0.3f, s.knee, 0.6f, 0.9f, 1.5f, 3.0f, 100.0f}) {
        const float shaped = limiter.shaped(peak);
        if (peak <= s.knee) {
            EXPECT_FLOAT_EQ(shaped, peak);
        }
        EXPECT_GE(shaped, last) << peak;
        EXPECT_LE(shaped, s.ceiling) << peak;
        last = shaped;
    }
}

TEST(LimiterTest, NonFiniteInputComesOutAsSilence) {
    std::vector<float> out(2 * 1000, std::numeric_limits<float>::quiet_NaN());
    out[200] = std::numeric_limits<float>::infinity();
    Limiter().process(out.data(), 1000);
    for (float s : out) {
        ASSERT_EQ(s, 0.0f);
    }
}

}  // namespace
