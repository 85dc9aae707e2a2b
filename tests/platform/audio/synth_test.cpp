// The synthesiser the game's sounds are made with.
#include "platform/audio/synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Envelope;
using engine::Note;
using engine::Synth;
using engine::Waveform;
using Samples = Synth::Samples;

// Sign changes per second: twice the frequency of a plain periodic wave.
float crossingsPerSecond(const Samples& s, std::size_t from, std::size_t to) {
    // Zero counts as positive, so a wave that passes through an exact 0 is counted once, not
    // twice. The range must not be empty, because its length is the divisor below.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) {
            ++crossings;
        }
    }
    // The range lasts (to - from) / kSampleRate seconds. 440 crossings in half a second give 880.
    return static_cast<float>(crossings) * Synth::kSampleRate / static_cast<float>(to - from);
}

class WaveformTest : public ::testing::TestWithParam<Waveform> {};

TEST_P(WaveformTest, ToneHasItsPitchLengthAndLevel) {
    Samples s = Synth::tone(GetParam(), 440.0f, 0.5f, 0.8f);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(Synth::kSampleRate / 2));
    // A 440 Hz wave changes sign twice a cycle, hence 880. The tolerance of 10 a second allows
    // about five crossings too many or too few in this half second.
    EXPECT_NEAR(crossingsPerSecond(s, 0, s.size()), 880.0f, 10.0f);
    // The band-limited edges of square and saw overshoot their level a little.
    EXPECT_NEAR(Synth::peak(s), 0.8f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Synth, WaveformTest,
                         ::testing::Values(Waveform::Sine, Waveform::Square, Waveform::Triangle,
                                           Waveform::Saw));

TEST(SynthTest, SameCallsGiveTheSameSamplesAndSeedsTellNoiseApart) {
    EXPECT_EQ(Synth::noise(0.2f, 1.0f, 42), Synth::noise(0.2f, 1.0f, 42));
    EXPECT_NE(Synth::noise(0.2f, 1.0f, 42), Synth::noise(0.2f, 1.0f, 43));
    EXPECT_EQ(Synth::sweep(Waveform::Square, 200.0f, 800.0f, 0.3f),
              Synth::sweep(Waveform::Square, 200.0f, 800.0f, 0.3f));
    Samples n = Synth::noise(1.0f, 0.5f, 7);
    // The level is an upper bound for noise, and a full second of samples is expected to come
    // within a tenth of it.
    EXPECT_LE(Synth::peak(n), 0.5f);
    EXPECT_GT(Synth::peak(n), 0.45f);
}

TEST(SynthTest, SweepGlidesFromOnePitchToTheOther) {
    Samples s = Synth::sweep(Waveform::Sine, 200.0f, 800.0f, 1.0f);
    std::size_t tenth = s.size() / 10;
    // Exponential: the mean pitch of the first tenth is 215 Hz, of the last 747 Hz.
    EXPECT_NEAR(crossingsPerSecond(s, 0, tenth), 2.0f * 215.0f, 30.0f);
    // The pitch at time t is 200 * 4^t. A linear glide would average 770 Hz over this last tenth,
    // giving 1540 crossings a second instead of 1494, which is outside the tolerance.
    EXPECT_NEAR(crossingsPerSecond(s, s.size() - tenth, s.size()), 2.0f * 747.0f, 30.0f);
}

// One envelope and the length in seconds of the sound it shapes. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct EnvelopeCase {
    const char* name;
    Envelope envelope;
    float length;
};

class EnvelopeTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeTest, LevelStaysWithinZeroAndOneAndEndsSilent) {
    const auto& [name, env, length] = GetParam();
    // 1001 evenly spaced times, with both the start and the very end included.
    for (int i = 0; i <= 1000; ++i) {
        float t = length * static_cast<float>(i) / 1000.0f;
        float level = Synth::envelopeLevel(env, t, length);
        ASSERT_GE(level, 0.0f) << name << " t=" << t;
        ASSERT_LE(level, 1.0f) << name << " t=" << t;
    }
    EXPECT_FLOAT_EQ(Synth::envelopeLevel(env, 0.0f, length), 0.0f);
    EXPECT_FLOAT_EQ(Synth::envelopeLevel(env, length, length), 0.0f);
    Samples shaped = Synth::envelope(Synth::tone(Waveform::Square, 300.0f, length), env);
    // The envelope never raises a sample, so the margin above 1 is for the overshoot at the square
    // wave's edges.
    EXPECT_LE(Synth::peak(shaped), 1.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Synth, EnvelopeTest,
    ::testing::Values(EnvelopeCase{"Pluck", {0.005f, 0.05f, 0.7f, 0.05f}, 0.3f},
                      // Attack, decay and release longer than the sound itself.
                      EnvelopeCase{"Overlong", {0.4f, 0.4f, 0.5f, 0.4f}, 0.3f},
                      // A sustain out of range is held at 1.
                      EnvelopeCase{"LoudSustain", {0.01f, 0.05f, 3.0f, 0.1f}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SynthTest, EnvelopeReachesFullLevelThenHoldsTheSustain) {
    // Over a sound of 1 s this rises until 0.1 s, falls to 0.5 by 0.2 s, holds until 0.8 s and
    // then fades out.
    Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
    // Halfway up the attack: 0.05 / 0.1 = 0.5.
    EXPECT_FLOAT_EQ(Synth::envelopeLevel(env, 0.05f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Synth::envelopeLevel(env, 0.1f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Synth::envelopeLevel(env, 0.5f, 1.0f), 0.5f);
    // The release is counted back from the end, so it starts at 1.0 - 0.2 = 0.8 s. At 0.9 s half
    // of it is left: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(Synth::envelopeLevel(env, 0.9f, 1.0f), 0.25f);
}

TEST(SynthTest, SequencePlacesNotesBackToBackWithRestsSilent) {
    // A frequency of 0 is a rest. The lengths add up to 0.2 + 0.3 + 0.1 = 0.6 s.
    std::vector<Note> notes = {{440.0f, 0.2f}, {0.0f, 0.3f}, {660.0f, 0.1f}};
    Samples s = Synth::sequence(notes, Waveform::Sine, {0.005f, 0.02f, 0.8f, 0.02f});
    ASSERT_EQ(s.size(), static_cast<std::size_t>(Synth::sampleCount(0.6f)));
    Samples rest(s.begin() + Synth::sampleCount(0.2f), s.begin() + Synth::sampleCount(0.5f));
    // Exactly zero, so the first note's release has to finish inside its own 0.2 s and not ring on
    // into the rest.
    EXPECT_EQ(Synth::peak(rest), 0.0f);
    EXPECT_GT(Synth::peak(Samples(s.begin(), s.begin() + Synth::sampleCount(0.2f))), 0.7f);
}

TEST(SynthTest, MixIntoGrowsTheTargetAndAdds) {
    Samples target(10, 0.25f);
    // The offset is given in seconds, here the time of five samples. Ten samples placed from index
    // 5 need 15, so the target grows by five.
    Synth::mixInto(target, Samples(10, 0.5f), 5.0f / Synth::kSampleRate, 0.5f);
    ASSERT_EQ(target.size(), 15u);
    EXPECT_FLOAT_EQ(target[4], 0.25f);
    // Where the two overlap: 0.25 + 0.5 * 0.5 = 0.5. Index 4 lies before the offset, and index 14
    // holds only the added 0.25.
    EXPECT_FLOAT_EQ(target[5], 0.5f);
    EXPECT_FLOAT_EQ(target[14], 0.25f);
}

TEST(SynthTest, ClipHoldsSamplesInRangeAndDropsNonFiniteOnes) {
    auto clip = Synth::clip("x", {2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity(), 0.5f});
    // Finite values are held at the nearer limit, but infinity becomes 0 like NaN, not 1.
    EXPECT_EQ(clip->samples, (std::vector<float>{1.0f, -1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(clip->sampleRate, Synth::kSampleRate);
    EXPECT_EQ(clip->name, "x");
}

TEST(SynthTest, NormalizedScalesToThePeakAndLeavesSilenceAlone) {
    // The peak is taken by magnitude: 0.2 must become 0.6, so both samples are tripled and keep
    // their signs.
    EXPECT_FLOAT_EQ(Synth::peak(Synth::normalized({0.1f, -0.2f}, 0.6f)), 0.6f);
    // Silence has a peak of 0, and scaling by 0.6 / 0 would turn the samples into NaN.
    EXPECT_EQ(Synth::normalized(Samples(4, 0.0f), 0.6f), Samples(4, 0.0f));
}

}  // namespace
