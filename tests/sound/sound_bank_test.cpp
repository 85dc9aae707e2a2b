// The game's own sounds: all there, well formed, and each character sound
// clearly its own.
#include "sound/sound_bank.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using velmora::SoundBank;

// A coarse spectrum: Hann-windowed energy at 24 pitches from 80 Hz to 8 kHz,
// summed over 1024-sample frames and scaled to unit length.
std::vector<double> spectralShape(const std::vector<float>& s, int sampleRate) {
    constexpr int kFrame = 1024;
    constexpr int kBands = 24;
    std::vector<double> shape;
    double norm = 0.0;
    for (int b = 0; b < kBands; ++b) {
        // The pitches are evenly spaced in ratio, each about 1.22 times the one before: band 0 is
        // 80 Hz and band 23 is 8000 Hz.
        double f = 80.0 * std::pow(100.0, b / double(kBands - 1));
        double w = 2.0 * std::numbers::pi * f / sampleRate;
        double energy = 0.0;
        // Only whole frames count, so a tail shorter than 1024 samples is dropped. A clip needs at
        // least one frame with sound in it, or the scaling at the end divides by zero.
        for (std::size_t start = 0; start + kFrame <= s.size(); start += kFrame) {
            double s1 = 0.0;
            double s2 = 0.0;
            for (int i = 0; i < kFrame; ++i) {
                double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kFrame - 1));
                // The Goertzel recurrence: it measures a single frequency with two running values
                // instead of a full Fourier transform.
                double s0 = s[start + i] * hann + 2.0 * std::cos(w) * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            energy += s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2;
        }
        shape.push_back(std::sqrt(energy));
        norm += energy;
    }
    // The norm sums energies and the shape holds their roots, so after this the squares add up to
    // 1 and loudness no longer matters.
    for (double& v : shape) {
        v /= std::sqrt(norm);
    }
    return shape;
}

// For unit-length shapes this is the cosine between them: 1 for the same spectrum, near 0 for
// spectra with little in common. Both must have the same number of bands.
double similarity(const std::vector<double>& a, const std::vector<double>& b) {
    double dot = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        dot += a[i] * b[i];
    }
    return dot;
}

// A failed assertion here leaves only this helper, at the first bad sample, and the calling test
// goes on to its next clip.
void expectWellFormed(const engine::AudioClip& clip) {
    ASSERT_FALSE(clip.samples.empty()) << clip.name;
    for (float s : clip.samples) {
        ASSERT_TRUE(std::isfinite(s)) << clip.name;
        ASSERT_LE(std::fabs(s), 1.0f) << clip.name;
    }
}

// Allowed length in seconds, both ends included.
struct Range {
    std::string_view name;
    float shortest;
    float longest;
};

TEST(SoundBankTest, EveryClipIsThereWellFormedAndOfItsLength) {
    std::vector<Range> ranges;
    for (std::string_view name : SoundBank::characterClips()) {
        // The two jingles may last 1 to 2 seconds, the other character sounds 0.1 to 1.5.
        bool jingle = name == "Winner" || name == "Failed";
        ranges.push_back({name, jingle ? 1.0f : 0.1f, jingle ? 2.0f : 1.5f});
    }
    for (std::string_view name : SoundBank::interfaceClips()) {
        ranges.push_back({name, 0.01f, 0.15f});
    }
    for (std::string_view name : SoundBank::musicClips()) {
        ranges.push_back({name, 8.0f, 16.0f});
    }
    for (const Range& r : ranges) {
        auto clip = SoundBank::get(r.name);
        ASSERT_TRUE(clip) << r.name;
        EXPECT_EQ(clip->name, r.name);
        EXPECT_GE(clip->lengthSeconds(), r.shortest) << r.name;
        EXPECT_LE(clip->lengthSeconds(), r.longest) << r.name;
        expectWellFormed(*clip);
    }
}

TEST(SoundBankTest, CharacterSoundsDifferInSpectrumFromEachOther) {
    const auto& names = SoundBank::characterClips();
    std::vector<std::vector<double>> shapes;
    for (std::string_view name : names) {
        auto clip = SoundBank::get(name);
        shapes.push_back(spectralShape(clip->samples, clip->sampleRate));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Starting at i + 1 takes each pair once and skips comparing a sound with itself, which
        // would give 1.
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_LT(similarity(shapes[i], shapes[j]), 0.95)
                << names[i] << " sounds too much like " << names[j];
        }
    }
}

TEST(SoundBankTest, ClipsAreMadeOnceAndUnknownNamesGiveNone) {
    // Compares the returned pointers, not the samples, so an equal copy would fail.
    EXPECT_EQ(SoundBank::get("Coin"), SoundBank::get("Coin"));
    EXPECT_EQ(SoundBank::get("Trumpet"), nullptr);
    EXPECT_EQ(SoundBank::get("coin"), nullptr);
}

TEST(SoundBankTest, MusicIsQuietAndLoopsWithoutAClick) {
    for (std::string_view name : SoundBank::musicClips()) {
        auto clip = SoundBank::get(name);
        ASSERT_TRUE(clip) << name;
        float peak = 0.0f;
        for (float s : clip->samples) {
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 0.35f) << name;
        // The lower bound keeps a silent or barely audible track from passing as quiet.
        EXPECT_GT(peak, 0.1f) << name;
        // The end runs into the start: both sit at silence.
        EXPECT_LT(std::fabs(clip->samples.front()), 0.01f) << name;
        EXPECT_LT(std::fabs(clip->samples.back()), 0.01f) << name;
    }
}

}  // namespace
