// What the game's own mix costs the sound thread (in a browser, the page's
// main thread): a second of a busy tune played as it goes, with a row of
// candies ringing over it, rendered in the device's 1024-frame buffers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/song.hpp"
#include "platform/audio/song_player.hpp"
#include "platform/audio/synth.hpp"
#include "platform/audio/voice_mixer.hpp"

namespace {

using namespace engine;

constexpr int kBuffer = 1024;

// Eight parts in sixteenths at 140 beats a minute, chords held under them,
// everything sent to an echo: busier than any of the game's tunes.
SongRef busyTune() {
    return Song::compose("Busy", 8.0, [](Song& song) {
        std::vector<int> parts;
        for (int i = 0; i < 8; ++i) {
            Instrument ins;
            ins.wave = i % 2 == 0 ? Waveform::Square : Waveform::Saw;
            ins.layerLevel = 0.5f;
            ins.layerRatio = 2.0f;
            ins.lowPassHz = 2000.0f;
            ins.vibratoDepth = 0.004f;
            ins.echo = 0.3f;
            ins.level = 0.1f;
            parts.push_back(song.addInstrument(ins));
        }
        song.setEcho({0.4f, 0.4f, 0.4f, 2000.0f});
        const double sixteenth = 60.0 / 140.0 / 4.0;
        for (int step = 0; step * sixteenth < 8.0; ++step) {
            for (int part : parts) {
                song.addNote(part, step * sixteenth, sixteenth,
                             Synth::noteHz(48 + part * 4 + step % 7));
            }
        }
    });
}

void BM_MixOneSecondOfABusyTuneWithCandies(benchmark::State& state) {
    const SongRef tune = busyTune();
    const AudioClipRef coin =
        Synth::clip("Coin", Synth::tone(Waveform::Square, 990.0f, 0.3f, 0.6f), 3);
    VoiceMixer mixer;
    mixer.playMusic(std::make_unique<SongPlayer>(tune));
    std::vector<std::int16_t> buffer(2 * kBuffer);
    const int buffers = Synth::kSampleRate / kBuffer;
    for (auto _ : state) {
        for (int b = 0; b < buffers; ++b) {
            if (b % 4 == 0) {
                mixer.playOneShot(1, coin, 1.0f);
            }
            mixer.render(buffer.data(), kBuffer);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}

}  // namespace

BENCHMARK(BM_MixOneSecondOfABusyTuneWithCandies)->Unit(benchmark::kMillisecond);
