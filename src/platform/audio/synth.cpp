/*
 * Makes sounds as buffers of mono samples, each function taking buffers and giving back a new one,
 * so that calls can be chained. Tones, sweeps, vibrato and noise share one oscillator loop and
 * differ only in the frequency they give it. Envelopes, filters and mixing then shape the result.
 * Levels may pass 1 along the way, since only clip, the last step, holds them within range.
 */
#include "platform/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/detail/oscillator.hpp"

namespace engine {

namespace {

using detail::kTwoPi;
using detail::NoiseSource;
using detail::waveSample;

// Renders a waveform whose frequency at time `s` seconds is `freqAt(s)`,
// integrating the phase so that glides stay smooth.
template <class FreqAt>
Synth::Samples render(Waveform wave, float seconds, float volume, std::uint32_t seed,
                      FreqAt freqAt) {
    Synth::Samples out(static_cast<std::size_t>(Synth::sampleCount(seconds)));
    NoiseSource noise(seed);
    double phase = 0.0;
    const double rate = Synth::kSampleRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Cycles to advance this sample, at most half of one; a frequency below zero holds the
        // phase still.
        double dt = std::clamp(freqAt(static_cast<double>(i) / rate) / rate, 0.0, 0.5);
        out[i] = static_cast<float>(waveSample(wave, phase, dt, noise) * volume);
        phase += dt;
        phase -= std::floor(phase);
    }
    return out;
}

}  // namespace

int Synth::sampleCount(float seconds) {
    // Written this way round so that NaN gives no samples either.
    if (!(seconds > 0.0f)) {
        return 0;
    }
    return static_cast<int>(std::lround(static_cast<double>(seconds) * kSampleRate));
}

float Synth::noteHz(int midiNote) {
    // Note 69 is 440 Hz and every 12 notes double it, so 81 is 880 Hz.
    return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

Synth::Samples Synth::silence(float seconds) {
    return Samples(static_cast<std::size_t>(sampleCount(seconds)), 0.0f);
}

Synth::Samples Synth::tone(Waveform wave, float frequency, float seconds, float volume,
                           std::uint32_t seed) {
    return render(wave, seconds, volume, seed, [frequency](double) { return frequency; });
}

// Glides by equal ratios in equal times, as pitch is heard: from 200 to 800 Hz, the halfway point
// is 400 Hz, not 500. Both ends are raised to at least 1 Hz, because a ratio cannot start from or
// reach zero.
Synth::Samples Synth::sweep(Waveform wave, float fromHz, float toHz, float seconds, float volume) {
    double from = std::max(fromHz, 1.0f);
    double ratio = std::max(toHz, 1.0f) / from;
    double length = std::max(seconds, 1e-6f);
    return render(wave, seconds, volume, 1,
                  [=](double s) { return from * std::pow(ratio, s / length); });
}

Synth::Samples Synth::vibrato(Waveform wave, float frequency, float depthHz, float rateHz,
                              float seconds, float volume) {
    return render(wave, seconds, volume, 1,
                  [=](double s) { return frequency + depthHz * std::sin(kTwoPi * rateHz * s); });
}

Synth::Samples Synth::noise(float seconds, float volume, std::uint32_t seed) {
    return tone(Waveform::Noise, 0.0f, seconds, volume, seed);
}

// The release is counted back from the end of the sound and multiplies whatever level the attack,
// decay or sustain gives, so it fits inside `length` and may overlap them. With a length of 1, a
// release of 0.2 and a sustain of 0.6, time 0.9 gives 0.3.
float Synth::envelopeLevel(const Envelope& env, float time, float length) {
    if (time < 0.0f || time > length) {
        return 0.0f;
    }
    float sustain = std::clamp(env.sustain, 0.0f, 1.0f);
    float level = sustain;
    // An attack or decay of zero never enters its branch, so neither division can be by zero.
    if (time < env.attack) {
        level = time / env.attack;
    } else if (time < env.attack + env.decay) {
        level = 1.0f - (1.0f - sustain) * (time - env.attack) / env.decay;
    }
    if (env.release > 0.0f) {
        level *= std::clamp((length - time) / env.release, 0.0f, 1.0f);
    }
    return std::clamp(level, 0.0f, 1.0f);
}

Synth::Samples Synth::envelope(Samples samples, const Envelope& env) {
    const float length = static_cast<float>(samples.size()) / kSampleRate;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] *= envelopeLevel(env, static_cast<float>(i) / kSampleRate, length);
    }
    return samples;
}

// Lays the notes end to end. Each gets the whole envelope over its own duration, so its release
// ends before the next note begins.
Synth::Samples Synth::sequence(const std::vector<Note>& notes, Waveform wave, const Envelope& env,
                               float volume) {
    Samples out;
    float at = 0.0f;
    for (const Note& note : notes) {
        if (note.frequency > 0.0f) {
            mixInto(out, envelope(tone(wave, note.frequency, note.duration), env), at,
                    note.volume * volume);
        }
        // Outside the test, so a note without a frequency is a rest that still takes its time.
        at += note.duration;
    }
    // Rests at the end have mixed nothing in, so the length they add is made up here.
    out.resize(static_cast<std::size_t>(sampleCount(at)), 0.0f);
    return out;
}

// Adds to what is already there and lengthens the target only when the source runs past its end. A
// negative time counts as 0.
void Synth::mixInto(Samples& target, const Samples& source, float atSeconds, float gain) {
    std::size_t offset = static_cast<std::size_t>(sampleCount(atSeconds));
    if (target.size() < offset + source.size()) {
        target.resize(offset + source.size(), 0.0f);
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        target[offset + i] += source[i] * gain;
    }
}

Synth::Samples Synth::mix(const std::vector<Samples>& parts) {
    Samples out;
    for (const auto& part : parts) {
        mixInto(out, part);
    }
    return out;
}

Synth::Samples Synth::concat(const std::vector<Samples>& parts) {
    Samples out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

Synth::Samples Synth::scaled(Samples samples, float gain) {
    for (float& s : samples) {
        s *= gain;
    }
    return samples;
}

Synth::Samples Synth::lowPass(Samples samples, float cutoffHz) {
    // The cutoff is raised to at least 1 Hz, which keeps the coefficient above zero; at zero the
    // output would never leave silence.
    double a = 1.0 - std::exp(-kTwoPi * std::max(cutoffHz, 1.0f) / kSampleRate);
    double y = 0.0;
    for (float& s : samples) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
    return samples;
}

float Synth::peak(const Samples& samples) {
    float p = 0.0f;
    for (float s : samples) {
        p = std::max(p, std::fabs(s));
    }
    return p;
}

Synth::Samples Synth::normalized(Samples samples, float target) {
    float p = peak(samples);
    // Silence has no peak to scale by, and dividing by it would fill the buffer with NaN.
    if (p <= 0.0f) {
        return samples;
    }
    // A peak of 0.25 and a target of 0.8 give a gain of 3.2.
    return scaled(std::move(samples), target / p);
}

AudioClipRef Synth::clip(std::string name, Samples samples, int maxVoices) {
    for (float& s : samples) {
        // The finite test comes first because clamp would let NaN through.
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kSampleRate;
    clip->samples = std::move(samples);
    clip->maxVoices = std::max(maxVoices, 1);
    return clip;
}

}  // namespace engine
