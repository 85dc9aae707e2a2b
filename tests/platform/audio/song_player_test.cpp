// A tune played as it goes: notes where and at the pitch they are written,
// the same samples in blocks of any size, and a loop that joins itself.
#include "platform/audio/song_player.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/song.hpp"

namespace {

using engine::Instrument;
using engine::Song;
using engine::SongPlayer;
using engine::SongRef;
using engine::Synth;
using engine::Waveform;

constexpr int kRate = Synth::kSampleRate;

Instrument sine(float release = 0.05f) {
    Instrument i;
    i.wave = Waveform::Sine;
    i.envelope = {0.005f, 0.05f, 0.8f, release};
    return i;
}

std::vector<float> render(const SongRef& song, int frames, int block = 1024) {
    SongPlayer player(song);
    std::vector<float> out(static_cast<std::size_t>(frames));
    for (int at = 0; at < frames; at += block) {
        player.render(out.data() + at, std::min(block, frames - at));
    }
    return out;
}

float peakOf(const std::vector<float>& s, double from, double to) {
    float p = 0.0f;
    for (auto i = static_cast<std::size_t>(from * kRate);
         i < std::min(s.size(), static_cast<std::size_t>(to * kRate)); ++i) {
        p = std::max(p, std::fabs(s[i]));
    }
    return p;
}

// Upward zero crossings a second, over a stretch.
double pitchOf(const std::vector<float>& s, double from, double to) {
    int crossings = 0;
    for (auto i = static_cast<std::size_t>(from * kRate) + 1;
         i < static_cast<std::size_t>(to * kRate); ++i) {
        crossings += s[i - 1] < 0.0f && s[i] >= 0.0f ? 1 : 0;
    }
    return crossings / (to - from);
}

// The largest change from one sample to the next within [from, to) samples.
float largestStep(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float step = 0.0f;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, s.size()); ++i) {
        step = std::max(step, std::fabs(s[i] - s[i - 1]));
    }
    return step;
}

TEST(SongPlayerTest, NotesSoundWhereAndAtThePitchTheyAreWritten) {
    SongRef song = Song::compose("Test", 2.0, [](Song& s) {
        const int voice = s.addInstrument(sine());
        s.addNote(voice, 0.5, 0.4, 440.0f);
        s.addNote(voice, 1.2, 0.4, 660.0f, 0.5f);
    });
    std::vector<float> out = render(song, 2 * kRate);
    EXPECT_EQ(peakOf(out, 0.0, 0.5), 0.0f);
    EXPECT_NEAR(pitchOf(out, 0.6, 0.9), 440.0, 5.0);
    EXPECT_NEAR(pitchOf(out, 1.3, 1.6), 660.0, 5.0);
    EXPECT_NEAR(peakOf(out, 0.6, 0.9), 0.8f, 0.02f);  // the sustain level
    EXPECT_NEAR(peakOf(out, 1.3, 1.6), 0.4f, 0.02f);  // at half volume
    // Held 0.4 s, then its release.
    EXPECT_LT(peakOf(out, 0.96, 1.2), 0.001f);
}

TEST(SongPlayerTest, BlocksOfAnySizeGiveTheSameSamples) {
    SongRef song = Song::compose("Test", 1.0, [](Song& s) {
        Instrument drum = sine();
        drum.pitchDrop = 1.5f;
        drum.vibratoDepth = 0.01f;
        const int voice = s.addInstrument(drum);
        Instrument hiss;
        hiss.wave = Waveform::Noise;
        hiss.lowPassHz = 2000.0f;
        hiss.echo = 0.5f;
        const int noise = s.addInstrument(hiss);
        s.setEcho({0.1f, 0.4f, 0.5f, 3000.0f});
        for (int i = 0; i < 10; ++i) {
            s.addNote(voice, i * 0.1, 0.05, 200.0f + 50.0f * i);
            s.addNote(noise, i * 0.1 + 0.03, 0.02, 1.0f);
        }
    });
    const std::vector<float> whole = render(song, 3 * kRate, 3 * kRate);
    for (int block : {1, 7, 735, 1024}) {
        EXPECT_EQ(render(song, 3 * kRate, block), whole) << "blocks of " << block;
    }
}

TEST(SongPlayerTest, TheLoopJoinsWithoutAStepAndWhatRingsCarriesOver) {
    // A note held over the end, one written before the start (a pickup at
    // the end of the loop) and one at the very start.
    SongRef song = Song::compose("Test", 1.0, [](Song& s) {
        const int voice = s.addInstrument(sine(0.2f));
        s.addNote(voice, 0.7, 0.5, 330.0f);
        s.addNote(voice, -0.1, 0.3, 440.0f, 0.5f);
        s.addNote(voice, 0.0, 0.2, 550.0f, 0.5f);
    });
    std::vector<float> twice = render(song, 2 * kRate);
    const std::size_t join = kRate;
    EXPECT_LE(largestStep(twice, join - 88, join + 88), largestStep(twice, 0, join - 88));
    // The held note still sounds after the join, and the start of the
    // second pass is not the start of the first (nothing rang then).
    EXPECT_GT(peakOf(twice, 1.05, 1.15), 0.5f);
    EXPECT_NE(std::vector<float>(twice.begin() + join, twice.begin() + join + 4410),
              std::vector<float>(twice.begin(), twice.begin() + 4410));
    // The pickup landed at 0.9 s.
    EXPECT_GT(pitchOf(twice, 0.92, 0.98), 0.0);
}

TEST(SongPlayerTest, TheEchoRepeatsANoteDarkerAndFainter) {
    SongRef song = Song::compose("Test", 2.0, [](Song& s) {
        Instrument blip = sine(0.01f);
        blip.echo = 1.0f;
        const int voice = s.addInstrument(blip);
        s.addNote(voice, 0.0, 0.05, 880.0f);
        s.setEcho({0.3f, 0.5f, 0.5f, 3000.0f});
    });
    std::vector<float> out = render(song, 2 * kRate);
    const float first = peakOf(out, 0.3, 0.4);
    const float second = peakOf(out, 0.6, 0.7);
    EXPECT_GT(first, 0.1f);
    EXPECT_LT(second, first * 0.7f);
    EXPECT_LT(peakOf(out, 0.15, 0.28), 0.01f);  // nothing between the note and its echo
}

TEST(SongPlayerTest, NotesThatCannotSoundAreLeftOut) {
    SongRef song = Song::compose("Test", 1.0, [](Song& s) {
        const int voice = s.addInstrument(sine());
        s.addNote(voice + 1, 0.1, 0.1, 440.0f);  // no such instrument
        s.addNote(voice, 0.1, 0.1, 0.0f);        // no pitch
        s.addNote(voice, 0.1, 0.1, std::nanf(""));
        s.addNote(voice, std::nan(""), 0.1, 440.0f);
        s.addNote(voice, 0.1, 0.0, 440.0f);  // not held
        s.addNote(voice, 0.5, 0.1, 440.0f, std::nanf(""));
    });
    EXPECT_TRUE(song->notes().empty());
    for (float s : render(song, kRate)) {
        ASSERT_EQ(s, 0.0f);
    }
}

TEST(SongPlayerTest, PastItsVoicesTheOldestNoteGivesWay) {
    SongRef song = Song::compose("Test", 1.0, [](Song& s) {
        const int voice = s.addInstrument(sine());
        for (int i = 0; i < SongPlayer::kMaxVoices + 12; ++i) {
            s.addNote(voice, 0.001 * i, 0.8, 100.0f + i, 0.01f);
        }
    });
    SongPlayer player(song);
    std::vector<float> out(static_cast<std::size_t>(kRate / 2));
    player.render(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(player.soundingNotes(), SongPlayer::kMaxVoices);
}

}  // namespace
