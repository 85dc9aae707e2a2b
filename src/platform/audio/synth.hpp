// A small synthesiser for making the game's sounds in code: tones of the
// four classic waveforms, seeded noise, pitch glides and wobbles, ADSR
// envelopes, note sequences, and mixing. Everything is a plain function of
// its arguments, so the same call gives the same samples on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack to full level, decay to the sustain level, hold, and release to
// silence over the last `release` seconds of the sound.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;  // 0..1
    float release = 0.05f;
};

struct Note {
    float frequency = 0.0f;  // Hz; 0 is a rest
    float duration = 0.25f;  // seconds from this note's start to the next one's
    float volume = 1.0f;
};

class Synth {
  public:
    static constexpr int kSampleRate = 44100;
    using Samples = std::vector<float>;

    static int sampleCount(float seconds);
    // Equal temperament, A4 (note 69) = 440 Hz.
    static float noteHz(int midiNote);

    static Samples silence(float seconds);
    // Noise ignores the frequency (white noise from the seed).
    static Samples tone(Waveform wave, float frequency, float seconds, float volume = 1.0f,
                        std::uint32_t seed = 1);
    // An exponential glide from one pitch to another.
    static Samples sweep(Waveform wave, float fromHz, float toHz, float seconds,
                         float volume = 1.0f);
    // A pitch wobbling `depthHz` around `frequency`, `rateHz` times a second.
    static Samples vibrato(Waveform wave, float frequency, float depthHz, float rateHz,
                           float seconds, float volume = 1.0f);
    static Samples noise(float seconds, float volume, std::uint32_t seed);

    // Level 0..1 of the envelope at `time` into a sound `length` seconds long.
    static float envelopeLevel(const Envelope& envelope, float time, float length);
    static Samples envelope(Samples samples, const Envelope& envelope);
    // Each note shaped by the envelope within its own duration, back to back.
    static Samples sequence(const std::vector<Note>& notes, Waveform wave, const Envelope& envelope,
                            float volume = 1.0f);

    // Adds `source` into `target` from `atSeconds` on, growing the target as needed.
    static void mixInto(Samples& target, const Samples& source, float atSeconds = 0.0f,
                        float gain = 1.0f);
    // The sum of the parts, as long as the longest.
    static Samples mix(const std::vector<Samples>& parts);
    static Samples concat(const std::vector<Samples>& parts);
    static Samples scaled(Samples samples, float gain);
    // A gentle one-pole low-pass that takes the edge off bright waveforms.
    static Samples lowPass(Samples samples, float cutoffHz);
    // Scaled so that the loudest sample is `peak` (silence stays silence).
    static Samples normalized(Samples samples, float peak);
    static float peak(const Samples& samples);

    // Held in -1..1 (non-finite samples become 0) and wrapped as a clip, of
    // which `maxVoices` one-shots may sound at once.
    static AudioClipRef clip(std::string name, Samples samples,
                             int maxVoices = AudioClip::kDefaultVoices);
};

}  // namespace engine
