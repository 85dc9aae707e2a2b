// The synthesiser's instruments the tunes are played on: a starting point
// each, which a tune tunes further (a brighter lead, a longer bell).
#pragma once

#include "platform/audio/song.hpp"

namespace velmora::instruments {

using engine::Instrument;
using engine::Waveform;

// A soft square lead, the round voice of the candy sounds.
inline Instrument candyLead() {
    Instrument i;
    i.wave = Waveform::Square;
    i.layer = Waveform::Sine;
    i.layerLevel = 0.8f;
    i.envelope = {0.006f, 0.12f, 0.55f, 0.08f};
    i.lowPassHz = 2600.0f;
    i.vibratoDepth = 0.003f;
    i.vibratoRate = 5.5f;
    i.level = 0.45f;
    return i;
}

// A breathy flute: triangle and sine with a slow vibrato.
inline Instrument flute() {
    Instrument i;
    i.wave = Waveform::Triangle;
    i.layer = Waveform::Sine;
    i.layerLevel = 0.6f;
    i.layerRatio = 2.0f;
    i.envelope = {0.05f, 0.15f, 0.8f, 0.18f};
    i.lowPassHz = 3500.0f;
    i.vibratoDepth = 0.004f;
    i.vibratoRate = 4.8f;
    i.level = 0.55f;
    return i;
}

// Struck wood: a quick sine with a faint octave, gone in a fraction of a second.
inline Instrument marimba() {
    Instrument i;
    i.wave = Waveform::Sine;
    i.layer = Waveform::Sine;
    i.layerLevel = 0.25f;
    i.layerRatio = 4.0f;
    i.envelope = {0.002f, 0.35f, 0.0f, 0.1f};
    i.level = 0.6f;
    return i;
}

// A small bell: sine over a high, inharmonic shimmer that dies first.
inline Instrument bell() {
    Instrument i;
    i.wave = Waveform::Sine;
    i.layer = Waveform::Sine;
    i.layerLevel = 0.35f;
    i.layerRatio = 3.01f;
    i.envelope = {0.002f, 0.9f, 0.0f, 0.4f};
    i.level = 0.45f;
    return i;
}

// An electric piano: sine with a bright second partial and a gentle decay.
inline Instrument keys() {
    Instrument i;
    i.wave = Waveform::Sine;
    i.layer = Waveform::Triangle;
    i.layerLevel = 0.3f;
    i.layerRatio = 2.0f;
    i.envelope = {0.004f, 0.6f, 0.35f, 0.25f};
    i.level = 0.3f;
    return i;
}

// Held chords: a low-passed saw with a slow beat against itself.
inline Instrument pad() {
    Instrument i;
    i.wave = Waveform::Saw;
    i.layer = Waveform::Saw;
    i.layerLevel = 0.8f;
    i.layerRatio = 1.004f;
    i.envelope = {0.35f, 0.4f, 0.8f, 0.6f};
    i.lowPassHz = 900.0f;
    i.level = 0.12f;
    return i;
}

// A round bass: triangle with a sine under it.
inline Instrument bass() {
    Instrument i;
    i.wave = Waveform::Triangle;
    i.layer = Waveform::Sine;
    i.layerLevel = 0.7f;
    i.envelope = {0.004f, 0.15f, 0.7f, 0.06f};
    i.lowPassHz = 1200.0f;
    i.level = 0.55f;
    return i;
}

// Brass for a march: a saw and a square, a little slow to speak.
inline Instrument brass() {
    Instrument i;
    i.wave = Waveform::Saw;
    i.layer = Waveform::Square;
    i.layerLevel = 0.4f;
    i.envelope = {0.03f, 0.15f, 0.75f, 0.12f};
    i.lowPassHz = 1800.0f;
    i.vibratoDepth = 0.003f;
    i.vibratoRate = 5.0f;
    i.level = 0.28f;
    return i;
}

// The drums: a thump falling in pitch, a snap of noise, a tick of noise.
inline Instrument kick() {
    Instrument i;
    i.wave = Waveform::Sine;
    i.envelope = {0.001f, 0.18f, 0.0f, 0.05f};
    i.pitchDrop = 2.0f;
    i.pitchDropSeconds = 0.025f;
    i.level = 0.9f;
    return i;
}

inline Instrument snare() {
    Instrument i;
    i.wave = Waveform::Noise;
    i.layer = Waveform::Triangle;
    i.layerLevel = 0.5f;
    i.envelope = {0.001f, 0.12f, 0.0f, 0.05f};
    i.lowPassHz = 5000.0f;
    i.level = 0.3f;
    return i;
}

inline Instrument hat() {
    Instrument i;
    i.wave = Waveform::Noise;
    i.envelope = {0.001f, 0.03f, 0.0f, 0.02f};
    i.level = 0.1f;
    return i;
}

// A timpani for the castle: a low sine that falls a little, long.
inline Instrument timpani() {
    Instrument i;
    i.wave = Waveform::Sine;
    i.layer = Waveform::Triangle;
    i.layerLevel = 0.3f;
    i.envelope = {0.002f, 0.7f, 0.0f, 0.3f};
    i.pitchDrop = 0.3f;
    i.pitchDropSeconds = 0.08f;
    i.level = 0.7f;
    return i;
}

}  // namespace velmora::instruments
