// The audio device: music, master volumes, and SDL2_mixer on a machine
// without a sound card.
#include "platform/audio/audio_device.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/synth.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/storage/log.hpp"

namespace {

using engine::AudioClipRef;
using engine::AudioDevice;
using engine::AudioSource;
using engine::Engine;
using engine::PlayKind;
using engine::PlayRecord;
using engine::Scene;
using engine::Synth;
using engine::Waveform;

using engine::test::beep;
using engine::test::tinySong;

using AudioDeviceTest = engine::test::AudioFixture;

TEST_F(AudioDeviceTest, MusicGoesOnWhenTheSameTuneIsAskedForAgain) {
    engine::SongRef menu = tinySong("MenuMusic", 8.0);
    engine::SongRef level = tinySong("LevelMusic", 8.0);
    AudioDevice::playMusic(menu);
    AudioDevice::playMusic(menu);
    EXPECT_EQ(played(PlayKind::Music), (std::vector<std::string>{"MenuMusic"}));
    EXPECT_EQ(AudioDevice::currentMusic(), "MenuMusic");

    AudioDevice::playMusic(level);
    EXPECT_EQ(played(PlayKind::Music), (std::vector<std::string>{"MenuMusic", "LevelMusic"}));
    engine_->runHeadlessFrames(600);
    EXPECT_TRUE(AudioDevice::isMusicPlaying());  // it loops

    AudioDevice::stopMusic();
    EXPECT_FALSE(AudioDevice::isMusicPlaying());
    EXPECT_EQ(AudioDevice::currentMusic(), "");
}

// Frames the game plays through unheard (a practice run brought back to a
// checkpoint) start no sounds, and the music goes on.
TEST_F(AudioDeviceTest, HeldSoundsAreNeitherPlayedNorKeptAndTheMusicGoesOn) {
    AudioDevice::useOffline();
    AudioDevice::playMusic(tinySong("MenuMusic", 4.0));
    AudioDevice::holdSounds(true);
    source_->playOneShot(beep("Coin", 0.2f));
    source_->setClip(beep("Winner", 1.0f));
    source_->play();
    EXPECT_FALSE(source_->isPlaying());
    std::vector<std::int16_t> held;
    AudioDevice::renderOffline(held, 4410);
    AudioDevice::holdSounds(false);
    EXPECT_EQ(played(PlayKind::OneShot), std::vector<std::string>{});
    EXPECT_EQ(played(PlayKind::Main), std::vector<std::string>{});
    EXPECT_TRUE(AudioDevice::isMusicPlaying());

    source_->playOneShot(beep("Coin", 0.2f));
    EXPECT_EQ(played(PlayKind::OneShot), std::vector<std::string>{"Coin"});
    AudioDevice::reset();
    EXPECT_FALSE(AudioDevice::soundsHeld());
}

// The mix rendered into memory is the card's mix: what the sources play is
// in it, as much as is asked for.
TEST_F(AudioDeviceTest, TheOfflineMixRendersWhatIsPlayedAsFarAsAsked) {
    std::vector<std::int16_t> out;
    AudioDevice::renderOffline(out, 735);
    EXPECT_TRUE(out.empty());  // not in use: nothing

    AudioDevice::useOffline();
    EXPECT_TRUE(AudioDevice::usingOffline());
    AudioDevice::renderOffline(out, 735);
    ASSERT_EQ(out.size(), 2u * 735);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));

    source_->playOneShot(beep("Coin", 0.2f));
    AudioDevice::renderOffline(out, 735);
    ASSERT_EQ(out.size(), 4u * 735);
    EXPECT_TRUE(std::any_of(out.begin() + 2 * 735, out.end(),
                            [](std::int16_t s) { return std::abs(s) > 1000; }));
    AudioDevice::useNull();
    EXPECT_FALSE(AudioDevice::usingOffline());
}

TEST_F(AudioDeviceTest, MasterVolumesAreHeldInRange) {
    AudioDevice::setEffectsVolume(1.5f);
    AudioDevice::setMusicVolume(-0.5f);
    EXPECT_FLOAT_EQ(AudioDevice::effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(AudioDevice::musicVolume(), 0.0f);
    AudioDevice::reset();
    EXPECT_FLOAT_EQ(AudioDevice::musicVolume(), 1.0f);
}

// Sets SDL's audio driver for as long as it lives.
class AudioDriverAsked {
  public:
    explicit AudioDriverAsked(const char* driver) {
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        had_ = previous != nullptr;
        saved_ = had_ ? previous : "";
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverAsked() {
        if (had_) {
            setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

  private:
    bool had_ = false;
    std::string saved_;
};

// What reaches the process's standard error (the terminal) while it lives.
class CapturedStderr {
  public:
    CapturedStderr() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = dup(2);
        dup2(fileno(file_), 2);
    }
    ~CapturedStderr() {
        restore();
        std::fclose(file_);
    }
    std::string text() {
        restore();
        std::string out;
        std::rewind(file_);
        char buffer[512];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file_)) {
            out.append(buffer, n);
        }
        return out;
    }

  private:
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, 2);
            close(saved_);
            saved_ = -1;
        }
    }
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

// A machine without a sound card starts quietly: ALSA used to print eight
// "ALSA lib" lines before SDL fell back. On a machine with a card ALSA opens
// and has nothing to say either.
TEST_F(AudioDeviceTest, OpeningWithoutASoundCardWritesOnlyTheGamesOwnLine) {
    AudioDriverAsked alsa("alsa");
    engine::Log::setStderr(false);
    CapturedStderr terminal;
    ASSERT_TRUE(AudioDevice::useMixer());
    const std::string written = terminal.text();
    EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
    AudioDevice::useNull();
}

// SDL2_mixer on SDL's dummy driver: the device opens even where the driver
// asked for does not exist, and the sources' bookkeeping matches the null one.
TEST_F(AudioDeviceTest, MixerOpensOnAMachineWithoutASoundCard) {
    std::optional<AudioDriverAsked> missing(std::in_place, "no-such-driver");
    // Said in the log, and not as a warning: a start without a sound card
    // is quiet on stderr.
    std::vector<std::string> said;
    std::vector<std::string> warnings;
    engine::Log::setSink([&](engine::LogLevel level, std::string_view line) {
        (level >= engine::LogLevel::Warning ? warnings : said).emplace_back(line);
    });
    bool opened = AudioDevice::useMixer();
    engine::Log::setSink(nullptr);
    missing.reset();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(AudioDevice::usingMixer());
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("dummy driver"), std::string::npos) << said[0];

    source_->loop = true;
    source_->setClip(beep("Winner", 1.5f));
    source_->play();
    source_->playOneShot(beep("Coin", 0.2f));
    EXPECT_TRUE(source_->isPlaying());
    AudioDevice::playMusic(tinySong("MenuMusic", 2.0));
    EXPECT_TRUE(AudioDevice::isMusicPlaying());
    AudioDevice::setEffectsMuted(true);
    source_->stop();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(AudioDevice::history().size(), 3u);

    AudioDevice::useNull();
    EXPECT_FALSE(AudioDevice::usingMixer());
    EXPECT_FALSE(AudioDevice::isMusicPlaying());
}

}  // namespace
