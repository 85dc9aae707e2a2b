// The audio device: music, master volumes, and SDL2_mixer on a machine
// without a sound card.
#include "platform/audio/audio_device.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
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

using AudioDeviceTest = engine::test::AudioFixture;

TEST_F(AudioDeviceTest, MusicGoesOnWhenTheSameTuneIsAskedForAgain) {
    AudioClipRef menu = beep("MenuMusic", 8.0f);
    AudioClipRef level = beep("LevelMusic", 8.0f);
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

TEST_F(AudioDeviceTest, MasterVolumesAreHeldInRange) {
    AudioDevice::setEffectsVolume(1.5f);
    AudioDevice::setMusicVolume(-0.5f);
    EXPECT_FLOAT_EQ(AudioDevice::effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(AudioDevice::musicVolume(), 0.0f);
    AudioDevice::reset();
    EXPECT_FLOAT_EQ(AudioDevice::musicVolume(), 1.0f);
}

// SDL2_mixer on SDL's dummy driver: the device opens even where the driver
// asked for does not exist, and the sources' bookkeeping matches the null one.
TEST_F(AudioDeviceTest, MixerOpensOnAMachineWithoutASoundCard) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> warnings;
    engine::Log::setSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    bool opened = AudioDevice::useMixer();
    engine::Log::setSink(nullptr);
    if (previous != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    ASSERT_TRUE(opened);
    EXPECT_TRUE(AudioDevice::usingMixer());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("dummy driver"), std::string::npos) << warnings[0];

    source_->loop = true;
    source_->setClip(beep("Winner", 1.5f));
    source_->play();
    source_->playOneShot(beep("Coin", 0.2f));
    EXPECT_TRUE(source_->isPlaying());
    AudioDevice::playMusic(beep("MenuMusic", 2.0f));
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
