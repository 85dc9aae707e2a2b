// A tune written as notes for the synthesiser's instruments. It is played
// as it goes (SongPlayer), never made whole: a minute of music is a few
// thousand notes instead of ten megabytes of samples, and nothing is made
// before it plays. The loop is a circle: a note that rings past the end
// carries on over the start, and one written before 0 or past the end lands
// where the circle puts it, so a tune joins itself without a seam.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/synth.hpp"

namespace engine {

// How a part sounds: an oscillator with a second one beside or above it, an
// envelope, a softening low-pass, vibrato and, for drums, a quick fall in
// pitch at the start of each note.
struct Instrument {
    Waveform wave = Waveform::Triangle;
    Waveform layer = Waveform::Sine;
    float layerLevel = 0.0f;  // 0: no second oscillator
    float layerRatio = 1.0f;  // its pitch over the note's: 2 an octave up, 1.003 a slow beat
    // Attack, decay and sustain while the note is held; the release follows
    // its end, so a note rings `release` seconds longer than it is held.
    Envelope envelope;
    float lowPassHz = 0.0f;     // 0: none
    float vibratoDepth = 0.0f;  // a fraction of the pitch: 0.006 is a tenth of a semitone
    float vibratoRate = 5.0f;   // Hz
    // Octaves above the note at its start, falling away (below it, rising, when < 0).
    float pitchDrop = 0.0f;
    float pitchDropSeconds = 0.03f;
    float level = 1.0f;
    float echo = 0.0f;  // how much of it goes to the song's echo
};

// A feedback delay that the parts send to: each repeat a little darker.
struct Echo {
    float seconds = 0.0f;  // 0: no echo
    float feedback = 0.35f;
    float level = 0.5f;  // of the repeats in the output
    float lowPassHz = 2500.0f;
};

struct SongNote {
    std::int64_t start = 0;  // the sample of the loop it starts at
    std::int64_t held = 0;   // samples before its release
    float frequency = 0.0f;
    float volume = 1.0f;
    std::uint32_t instrument = 0;
    std::uint32_t seed = 1;  // of the noise, for drums
};

class Song;
using SongRef = std::shared_ptr<const Song>;

class Song {
  public:
    static constexpr int kMaxInstruments = 16;

    // Writes a song with `write` and seals it: from then on it is only read.
    static SongRef compose(std::string name, double lengthSeconds,
                           const std::function<void(Song&)>& write);

    // The instrument's number for addNote; at most kMaxInstruments.
    int addInstrument(const Instrument& instrument);
    // A note `startSeconds` into the loop (taken round the circle), held
    // `heldSeconds`. Rests are simply no note; a frequency of 0 is ignored.
    void addNote(int instrument, double startSeconds, double heldSeconds, float frequency,
                 float volume = 1.0f);
    void setEcho(const Echo& echo) { echo_ = echo; }
    // The gain of the whole tune, set once its loudness is known.
    void setLevel(float level) { level_ = level; }

    const std::string& name() const { return name_; }
    std::int64_t lengthSamples() const { return length_; }
    double lengthSeconds() const { return static_cast<double>(length_) / Synth::kSampleRate; }
    const std::vector<Instrument>& instruments() const { return instruments_; }
    // In the order they start.
    const std::vector<SongNote>& notes() const { return notes_; }
    const Echo& echo() const { return echo_; }
    float level() const { return level_; }

  private:
    Song(std::string name, double lengthSeconds);

    std::string name_;
    std::int64_t length_ = 0;
    std::vector<Instrument> instruments_;
    std::vector<SongNote> notes_;
    Echo echo_;
    float level_ = 1.0f;
};

}  // namespace engine
