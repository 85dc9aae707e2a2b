// The game's own sounds: all there, well formed, each character sound
// clearly its own; the tunes long, level with each other, under the effects
// and round their loops without a step.
#include "sound/sound_bank.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/audio/song_player.hpp"
#include "support/platform/sound_meter.hpp"

namespace {

using velmora::SoundBank;

// What every tune is levelled to (LUFS-like, before the mix's master gain).
constexpr double kTuneLoudness = -27.0;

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
        bool jingle = name == "Winner" || name == "Failed";
        ranges.push_back({name, jingle ? 1.0f : 0.1f, jingle ? 2.0f : 1.5f});
    }
    for (std::string_view name : SoundBank::interfaceClips()) {
        ranges.push_back({name, 0.01f, 0.15f});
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

TEST(SoundBankTest, TunesAreWrittenOnceAndUnknownNamesGiveNone) {
    EXPECT_EQ(SoundBank::tune("MeadowMusic"), SoundBank::tune("MeadowMusic"));
    EXPECT_EQ(SoundBank::tune("LevelMusic"), nullptr);
    EXPECT_EQ(SoundBank::tune("Coin"), nullptr);
    EXPECT_EQ(SoundBank::get("MenuMusic"), nullptr);
}

// The loudest the music may be: 6 dB under the quietest of the character's sounds.
float musicCeiling() {
    float quietest = 1.0f;
    for (std::string_view name : SoundBank::characterClips()) {
        quietest =
            std::min(quietest, engine::test::SoundMeter::peak(SoundBank::get(name)->samples));
    }
    return quietest / 2.0f;
}

// Whether shifting every note by `shift` samples round the loop lands it on
// a note just like it: the tune would repeat exactly after `shift`.
bool repeatsAfter(const engine::Song& song, std::int64_t shift) {
    using Key = std::tuple<std::uint32_t, long, long, std::int64_t, std::int64_t>;
    // Starts are rounded to samples one by one, so they may differ by one.
    auto key = [](const engine::SongNote& n, std::int64_t start) {
        return Key{n.instrument, std::lround(n.frequency * 100.0f), std::lround(n.volume * 1000.0f),
                   n.held, start / 8};
    };
    std::set<Key> notes;
    for (const engine::SongNote& n : song.notes()) {
        notes.insert(key(n, n.start));
    }
    const std::int64_t length = song.lengthSamples();
    for (const engine::SongNote& n : song.notes()) {
        const std::int64_t moved = (n.start + shift) % length;
        if (notes.count(key(n, std::max<std::int64_t>(moved - 2, 0))) == 0 &&
            notes.count(key(n, moved + 2)) == 0) {
            return false;
        }
    }
    return true;
}

TEST(SoundBankTest, ARepeatIsFoundWhereThereIsOne) {
    // Ten seconds written six times over, but for one note in the last.
    auto song = [](bool varied) {
        return engine::Song::compose("Round", 60.0, [varied](engine::Song& s) {
            const int voice = s.addInstrument({});
            for (int pass = 0; pass < 6; ++pass) {
                for (int i = 0; i < 20; ++i) {
                    const bool changed = varied && pass == 5 && i == 7;
                    s.addNote(voice, pass * 10.0 + i * 0.5, 0.3, changed ? 500.0f : 440.0f + i);
                }
            }
        });
    };
    const auto tenSeconds = static_cast<std::int64_t>(10 * engine::Synth::kSampleRate);
    EXPECT_TRUE(repeatsAfter(*song(false), tenSeconds));
    EXPECT_FALSE(repeatsAfter(*song(true), tenSeconds));
}

class TuneTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(TuneTest, PlaysOverAMinuteBeforeItRepeatsExactly) {
    engine::SongRef song = SoundBank::tune(GetParam());
    ASSERT_TRUE(song);
    EXPECT_EQ(song->name(), GetParam());
    EXPECT_GE(song->lengthSeconds(), 60.0);
    ASSERT_FALSE(song->notes().empty());
    // Any repeat lays the first note onto a later one of the same kind.
    const engine::SongNote& first = song->notes().front();
    const auto minute = static_cast<std::int64_t>(60 * engine::Synth::kSampleRate);
    for (const engine::SongNote& n : song->notes()) {
        const std::int64_t shift = n.start - first.start;
        if (shift > 0 && shift < minute && n.instrument == first.instrument &&
            n.frequency == first.frequency) {
            EXPECT_FALSE(repeatsAfter(*song, shift))
                << GetParam() << " repeats after " << shift / double(engine::Synth::kSampleRate)
                << " s";
        }
    }
}

// One pass and a little of the next, as the player hears it: as loud as
// every other tune, quieter than the effects, and round the loop without a step.
TEST_P(TuneTest, IsAsLoudAsTheOthersUnderTheEffectsAndLoopsWithoutAStep) {
    engine::SongRef song = SoundBank::tune(GetParam());
    ASSERT_TRUE(song);
    const auto length = static_cast<std::size_t>(song->lengthSamples());
    const std::size_t beyond = engine::Synth::kSampleRate / 2;
    engine::SongPlayer player(song);
    std::vector<float> out(length + beyond);
    player.render(out.data(), static_cast<int>(out.size()));
    const std::vector<float> pass(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(length));

    EXPECT_NEAR(engine::test::SoundMeter::loudness(pass), kTuneLoudness, 1.0) << GetParam();
    EXPECT_LE(engine::test::SoundMeter::peak(pass), musicCeiling()) << GetParam();

    // The join no rougher than the rest: nothing cut off, nothing started
    // from nowhere.
    auto largestStep = [&](std::size_t from, std::size_t to) {
        float step = 0.0f;
        for (std::size_t i = from + 1; i < to; ++i) {
            step = std::max(step, std::fabs(out[i] - out[i - 1]));
        }
        return step;
    };
    const std::size_t around = engine::Synth::kSampleRate / 200;
    EXPECT_LE(largestStep(length - around, length + around), largestStep(0, length - around))
        << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Tunes, TuneTest, ::testing::ValuesIn(SoundBank::tunes()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
