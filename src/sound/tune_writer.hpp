// Writes a tune into a Song bar by bar, in a notation short enough to read
// as music. A part is a line of steps, one token a step:
//
//   "E5 - G5 . | C6 - - - "   a note (C4 is middle C; sharps "F#5", flats "Bb4"),
//                             "-" holds the note before one step longer,
//                             "." is a rest, "|" only helps the eye.
//
// Accompaniment follows chords, one a bar ("C Am F G7"; "C:G" splits a bar
// in halves), through a pattern of chord tones that repeats every bar:
// "1" the root, "3" the third, "5" the fifth, "7" the seventh (the octave
// when the chord has none), "8" the octave, "9", "10" and "12" above it,
// "c" the whole chord at once, "." and "-" as in a line.
//
// Drums are hits on the steps: "x" a hit, "X" an accent, "o" a soft one.
//
// A line written with bar lines must fill every bar exactly, and patterns
// and drums are whole bars: a miscounted bar is caught when the tune is
// written (the tests write every tune).
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/song.hpp"

namespace velmora {

class TuneWriter {
  public:
    TuneWriter(engine::Song& song, float beatsPerMinute, int stepsPerBeat, int beatsPerBar);

    int instrument(const engine::Instrument& instrument);

    // A line of notes from the start of `bar`, shifted by `transpose` semitones.
    void line(int instrument, int bar, std::string_view steps, float volume = 1.0f,
              int transpose = 0);
    // A pattern over the chords, one chord a bar from `bar` on; the root of
    // each chord sits in `octave` (3: C3 to B3).
    void chords(int instrument, int bar, std::string_view chordNames, std::string_view pattern,
                int octave, float volume = 1.0f);
    // Hits of a drum at one pitch from the start of `bar`.
    void drums(int instrument, int bar, std::string_view hits, float frequency,
               float volume = 1.0f);

    double barSeconds() const { return step_ * stepsPerBar_; }

    // MIDI note number of a name such as "C4", "F#5", "Bb3"; -1 if it is none.
    static int noteNumber(std::string_view name);
    // The chord's tones in semitones above its root, and the root's pitch
    // class (0 = C); empty for a name that is no chord.
    struct Chord {
        int root = 0;
        std::vector<int> tones;
    };
    static Chord chordNamed(std::string_view name);

  private:
    struct Step {
        std::string_view token;
        int length = 1;  // in steps, the holds after it included
    };
    static std::vector<Step> steps(std::string_view text);
    // Each bar of a line written with bar lines holds a whole bar of steps.
    void checkBars(std::string_view text) const;
    void note(int instrument, double start, int lengthSteps, int midi, float volume);

    engine::Song& song_;
    double step_;
    int stepsPerBar_;
};

}  // namespace velmora
