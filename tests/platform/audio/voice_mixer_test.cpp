// The game's mix: a pile of sounds never reaches full scale, a clip sounds
// in its few voices at most, the volumes act on what is sounding, a jingle
// holds the music under it, and tunes hand over without a click.
#include "platform/audio/voice_mixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio_fixture.hpp"
#include "platform/audio/song_player.hpp"
#include "platform/audio/synth.hpp"
#include "support/platform/sound_meter.hpp"

namespace {

using engine::AudioClip;
using engine::AudioClipRef;
using engine::SongPlayer;
using engine::Synth;
using engine::VoiceMixer;
using engine::Waveform;
using engine::test::SoundMeter;

// Square waves are the default shape because they carry more energy than sines at the same peak,
// which loads the mix hardest.
constexpr int kRate = Synth::kSampleRate;
// In frames, not samples: a twentieth of a second of the mix.
constexpr int kFiftyMs = kRate / 20;

AudioClipRef tone(std::string name, float hz, float seconds, float peak, int voices = 3,
                  Waveform wave = Waveform::Square) {
    return Synth::clip(
        std::move(name),
        Synth::envelope(Synth::tone(wave, hz, seconds, peak), {0.002f, 0.05f, 0.8f, 0.05f}),
        voices);
}

std::unique_ptr<SongPlayer> loudTune() {
    return std::make_unique<SongPlayer>(engine::test::tinySong("Tune", 4.0));
}

// Stereo interleaved, two samples to a frame. The mixer carries on from where the last call left
// it, so a render whose result is dropped just lets that much time pass.
std::vector<std::int16_t> render(VoiceMixer& mixer, double seconds) {
    std::vector<std::int16_t> out(2 * static_cast<std::size_t>(seconds * kRate));
    mixer.render(out.data(), static_cast<int>(out.size() / 2));
    return out;
}

// Both channels together, as a share of full scale. An empty buffer divides by 1 instead of 0 and
// gives 0.
double rmsOf(const std::vector<std::int16_t>& s) {
    double sum = 0.0;
    for (std::int16_t v : s) {
        sum += static_cast<double>(v) * v;
    }
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(s.size(), 1))) / 32768.0;
}

// Compares samples two apart, which is the same channel in neighbouring frames. A jump between two
// separate render calls is not seen unless their buffers are joined first.
int largestStep(const std::vector<std::int16_t>& s) {
    int step = 0;
    for (std::size_t i = 2; i < s.size(); ++i) {
        step = std::max(step, std::abs(s[i] - s[i - 2]));
    }
    return step;
}

TEST(VoiceMixerTest, APileOfSoundsOverTheMusicNeverReachesFullScale) {
    VoiceMixer mixer;
    mixer.playMusic(loudTune());
    // Ten sounds at once at full volume, each its own clip, again and again.
    std::vector<AudioClipRef> clips;
    // The clips are made once and kept, so each round asks again for the same ten clips. They last
    // 0.5 s and are asked for every 0.1 s, so the requests overlap from the second round on.
    for (int i = 0; i < 10; ++i) {
        clips.push_back(tone("S" + std::to_string(i), 300.0f + 90.0f * i, 0.5f, 0.7f));
    }
    std::vector<std::int16_t> out;
    for (int round = 0; round < 8; ++round) {
        for (const AudioClipRef& clip : clips) {
            mixer.playOneShot(1, clip, 1.0f);
        }
        const std::vector<std::int16_t> part = render(mixer, 0.1);
        out.insert(out.end(), part.begin(), part.end());
    }
    for (double peak : SoundMeter::windowPeaks(out, kFiftyMs)) {
        ASSERT_LT(peak, -0.5);
    }
    EXPECT_EQ(SoundMeter::longestRunAtFullScale(out), 0);
}

TEST(VoiceMixerTest, ARowOfCandiesIsALittleLouderThanOne) {
    AudioClipRef coin = tone("Coin", 990.0f, 0.3f, 0.55f, 3, Waveform::Sine);
    // Renders ten slots of 0.1 s however few coins are played, so one coin and a row of ten both
    // give 1 s over the same stretch of music.
    auto play = [&](int plays) {
        VoiceMixer mixer;
        mixer.playMusic(loudTune());
        std::vector<std::int16_t> out;
        for (int i = 0; i < 10; ++i) {
            if (i < plays) {
                mixer.playOneShot(1, coin, 1.0f);
            }
            const std::vector<std::int16_t> part = render(mixer, 0.1);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    };
    // Cuts to whole frames before doubling, so a stretch starts on a left sample.
    auto stretch = [](const std::vector<std::int16_t>& s, double from, double to) {
        return std::vector<std::int16_t>(s.begin() + 2 * static_cast<std::ptrdiff_t>(from * kRate),
                                         s.begin() + 2 * static_cast<std::ptrdiff_t>(to * kRate));
    };
    // The single coin while it sounds, the row once three voices ring.
    const std::vector<std::int16_t> one = stretch(play(1), 0.0, 0.25);
    const std::vector<std::int16_t> row = play(10);
    const double louder = SoundMeter::decibels(rmsOf(stretch(row, 0.3, 1.0)) / rmsOf(one));
    // The bounds are ratios of about 1.12 and 2. Coins 0.1 s apart are 99 whole cycles of 990 Hz
    // apart, so they add in phase: three equal voices simply summed would come to about 9.5 dB,
    // over the upper bound.
    EXPECT_GT(louder, 1.0);
    EXPECT_LT(louder, 6.0);
    for (double peak : SoundMeter::windowPeaks(row, kFiftyMs)) {
        ASSERT_LT(peak, -0.5);
    }
}

TEST(VoiceMixerTest, AClipSoundsInAtMostItsVoicesTheOldestFadingOut) {
    VoiceMixer mixer;
    // A sine, whose own steps are small: a voice cut without a fade would show.
    AudioClipRef coin = tone("Coin", 990.0f, 0.3f, 0.5f, 3, Waveform::Sine);
    std::vector<std::int16_t> out;
    for (int i = 0; i < 10; ++i) {
        mixer.playOneShot(1, coin, 1.0f);
        // Counted before anything is rendered, so at the fourth coin the voice giving way must
        // already be out of the count, though its fade is still to be heard. At 0.01 s apart no
        // 0.3 s coin ends by itself during the loop.
        EXPECT_EQ(mixer.soundingVoices(coin.get()), std::min(i + 1, 3)) << i;
        const std::vector<std::int16_t> part = render(mixer, 0.01);
        out.insert(out.end(), part.begin(), part.end());
    }
    // The ones cut short faded: no step bigger than three voices starting.
    const std::vector<std::int16_t> single = [&] {
        VoiceMixer lone;
        lone.playOneShot(1, coin, 1.0f);
        return render(lone, 0.1);
    }();
    EXPECT_LE(largestStep(out), 3 * largestStep(single));
    // Another clip is not held back by the coin's voices.
    AudioClipRef jump = tone("Jump", 300.0f, 0.3f, 0.5f, 2);
    mixer.playOneShot(1, jump, 1.0f);
    EXPECT_EQ(mixer.soundingVoices(jump.get()), 1);
    EXPECT_EQ(mixer.soundingVoices(coin.get()), 3);
}

TEST(VoiceMixerTest, TheVolumesActOnWhatIsSoundingWithoutAStep) {
    VoiceMixer mixer;
    mixer.playMusic(loudTune());
    render(mixer, 0.5);
    // One second spans two of the tune's half-second beats, so the level does not depend on where
    // in a beat the measuring starts.
    const double full = rmsOf(render(mixer, 1.0));
    // The second gain is the music's. Halving it is 20 log10(0.5), about -6 dB.
    mixer.setGains(1.0f, 0.5f);
    const std::vector<std::int16_t> change = render(mixer, 0.05);
    const double half = rmsOf(render(mixer, 1.0));
    EXPECT_NEAR(SoundMeter::decibels(half / full), -6.0, 0.5);
    // Reached within milliseconds, not in one jump.
    EXPECT_LE(largestStep(change), largestStep(render(mixer, 0.5)) * 2);

    mixer.setGains(0.0f, 0.0f);
    // Lets the gains arrive at zero first. The check after it is exact: one sample other than 0
    // would fail it.
    render(mixer, 0.2);
    mixer.playOneShot(1, tone("Coin", 990.0f, 0.3f, 0.5f), 1.0f);
    EXPECT_EQ(rmsOf(render(mixer, 0.2)), 0.0);
}

TEST(VoiceMixerTest, AJingleHoldsTheMusicUnderItWhileItSounds) {
    VoiceMixer mixer;
    mixer.playMusic(loudTune());
    render(mixer, 0.5);
    const double before = rmsOf(render(mixer, 1.0));
    // The jingle is silent, so what is measured is the music alone, held to 0.3 of its level,
    // about -10.5 dB. The 1.5 s clip covers the whole measurement, which runs from 0.2 s to 1.2 s
    // after its start.
    mixer.playMain(7, Synth::clip("Winner", Synth::silence(1.5f)), 1.0f, false, 0.3f);
    EXPECT_TRUE(mixer.isMainPlaying(7));
    render(mixer, 0.2);
    const double under = rmsOf(render(mixer, 1.0));
    EXPECT_NEAR(SoundMeter::decibels(under / before), SoundMeter::decibels(0.3), 1.0);
    render(mixer, 2.0);  // the jingle over, the music back
    EXPECT_FALSE(mixer.isMainPlaying(7));
    EXPECT_NEAR(SoundMeter::decibels(rmsOf(render(mixer, 1.0)) / before), 0.0, 0.5);
}

TEST(VoiceMixerTest, ANewTuneTakesOverAndAStoppedOneFadesOut) {
    VoiceMixer mixer;
    mixer.playMusic(loudTune());
    const std::vector<std::int16_t> first = render(mixer, 0.6);
    // Starts 0.6 s into the first tune, while its second note (0.5 s to 0.8 s) is sounding, so the
    // old and new notes overlap. Two tunes together may take twice the step of one.
    mixer.playMusic(loudTune());
    const std::vector<std::int16_t> change = render(mixer, 0.6);
    EXPECT_TRUE(mixer.isMusicPlaying());
    EXPECT_LE(largestStep(change), 2 * largestStep(first));

    mixer.stopMusic();
    // A stopped tune no longer counts as playing at once, although its fade is still to be
    // rendered. Once the fade time has passed the output must be exactly zero.
    EXPECT_FALSE(mixer.isMusicPlaying());
    const std::vector<std::int16_t> fading = render(mixer, VoiceMixer::kMusicFadeSeconds);
    EXPECT_LE(largestStep(fading), largestStep(first));
    EXPECT_EQ(rmsOf(render(mixer, 0.5)), 0.0);
}

TEST(VoiceMixerTest, ClipsMadeAtAnotherRateAreNotPlayed) {
    VoiceMixer mixer;
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Slow";
    clip->sampleRate = 22050;
    // A second of constant 0.5 at the clip's own rate, which would be plainly heard if either call
    // let it through.
    clip->samples.assign(22050, 0.5f);
    mixer.playOneShot(1, clip, 1.0f);
    mixer.playMain(2, clip, 1.0f, false, 1.0f);
    EXPECT_FALSE(mixer.isMainPlaying(2));
    EXPECT_EQ(rmsOf(render(mixer, 0.2)), 0.0);
}

}  // namespace
