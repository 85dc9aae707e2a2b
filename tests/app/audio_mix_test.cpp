// The game's sound as the speakers get it: the first 30 s of the proof runs
// of levels 1, 9 and 17 and of the menu, rendered through the real mix
// headless, frame by frame. None of it may reach -0.5 dBFS in any 50 ms,
// nothing may sit at full scale (what clipping leaves), and the world's tune
// must play all through. `make audio-check` runs these alone and keeps the
// renders as WAV files to listen to (VELMORA_AUDIO_CHECK_DIR).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/world.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/replay.hpp"
#include "platform/input/replay_player.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/build_list.hpp"
#include "scenes/level_scene.hpp"
#include "support/game/core_fixture.hpp"
#include "support/platform/sound_meter.hpp"

namespace velmora {
namespace {

using engine::test::SoundMeter;

constexpr int kRate = 44100;
constexpr int kFramesPerSecond = 60;
constexpr int kSeconds = 30;
constexpr int kMenu = 0;  // the parameter that stands for the menu

void writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& stereo) {
    std::ofstream out(file, std::ios::binary);
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    const auto data = static_cast<std::uint32_t>(stereo.size() * 2);
    out << "RIFF";
    put(36 + data, 4);
    out << "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(2, 2);  // stereo
    put(kRate, 4);
    put(kRate * 4, 4);
    put(4, 2);
    put(16, 2);
    out << "data";
    put(data, 4);
    for (std::int16_t s : stereo) {
        put(static_cast<std::uint16_t>(s), 2);
    }
}

class AudioMixTest : public test::CoreFixtureWith<::testing::TestWithParam<int>> {
  protected:
    void SetUp() override {
        CoreFixtureWith::SetUp();
        registerGameScenes(engine::Engine::instance().scenes());
        engine::AudioDevice::useOffline();
    }
    void TearDown() override {
        engine::Engine::instance().setInputSource(nullptr);
        engine::AudioDevice::useNull();
        CoreFixtureWith::TearDown();
    }
};

TEST_P(AudioMixTest, TheFirstHalfMinuteNeverClipsAndTheTunePlaysThroughout) {
    const int level = GetParam();
    engine::Engine& e = engine::Engine::instance();
    std::optional<engine::ReplayPlayer> player;
    std::string expectedTune = "MenuMusic";
    if (level == kMenu) {
        e.scenes().openNow(e.scenes().buildIndexOf("Menu"));
    } else {
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.replay", level);
        engine::ParsedReplay loaded =
            engine::Replay::load((assetsDir() / "replays" / name).string());
        ASSERT_TRUE(loaded.replay) << loaded.error;
        player.emplace(std::move(*loaded.replay));
        e.setInputSource(&*player);
        e.scenes().openNow(level);
        expectedTune = std::string(worldTune(worldOfLevel(level)));
    }
    std::vector<std::int16_t> out;
    for (int frame = 0; frame < kSeconds * kFramesPerSecond; ++frame) {
        e.runHeadlessFrames(1);
        engine::AudioDevice::renderOffline(out, kRate / kFramesPerSecond);
        ASSERT_EQ(engine::AudioDevice::currentMusic(), expectedTune) << "frame " << frame;
    }
    if (const char* dir = std::getenv("VELMORA_AUDIO_CHECK_DIR")) {
        char name[32];
        std::snprintf(name, sizeof name, level == kMenu ? "menu.wav" : "level%02d.wav", level);
        writeWav(std::filesystem::path(dir) / name, out);
    }

    const std::vector<double> peaks = SoundMeter::windowPeaks(out, kRate / 20);
    for (std::size_t w = 0; w < peaks.size(); ++w) {
        ASSERT_LT(peaks[w], -0.5) << "at " << w * 0.05 << " s";
    }
    EXPECT_LE(SoundMeter::longestRunAtFullScale(out), 2);
    // The tune is heard in every 2 s, tips and all.
    const std::vector<float> left = SoundMeter::left(out);
    for (std::size_t at = 0; at + 2 * kRate <= left.size(); at += 2 * kRate) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + 2 * kRate; ++i) {
            sum += static_cast<double>(left[i]) * left[i];
        }
        EXPECT_GT(SoundMeter::decibels(std::sqrt(sum / (2 * kRate))), -45.0)
            << "no music heard at " << at / kRate << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(ProofRuns, AudioMixTest, ::testing::Values(1, 9, 17, kMenu),
                         [](const auto& info) {
                             return info.param == kMenu ? std::string("menu")
                                                        : "level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace velmora
