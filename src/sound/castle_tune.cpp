/*
 * Builds the castle's music in code: castle() works out the length in seconds and gives
 * engine::Song::compose a callback that fills the song. The callback adjusts preset voices,
 * registers them with a TuneWriter and uses the numbers it gets back to say who plays each text
 * pattern. Patterns sit at absolute bar numbers, so the layers of a section line up only while
 * their starting bars agree.
 */
#include "sound/instruments.hpp"
#include "sound/tune_writer.hpp"
#include "sound/tunes.hpp"

namespace velmora::tunes {

namespace {

// One chord a bar, eight for the eight bars of kVerse; the two have to change together.
const char* const kVerseChords = "Cm Cm Fm G  Ab Fm G Cm";
// Each bar has sixteen steps: a name starts a note, a dash holds it, a dot is silence. The first
// bar adds up as 6 + 2 + 4 + 4. The closing G4 is a pickup into the section that follows.
const char* const kVerse =
    "C5 - - - - - G4 - C5 - - - Eb5 - - - | G5 - - - - - F5 - Eb5 - - - D5 - C5 - |"
    "Ab5 - - - - - G5 - F5 - - - C5 - - - | B4 - - - - - C5 - D5 - - - G4 - - - |"
    "C5 - - - - - Eb5 - Ab5 - - - G5 - F5 - | F5 - - - - - Eb5 - D5 - - - C5 - Ab4 - |"
    "G4 - - - - - B4 - D5 - - - F5 - D5 - | C5 - - - - - - - . . . . G4 - - -";

}  // namespace

// A stately march at 100 beats a minute in sixteenths, C minor: drums alone,
// A, B in the relative major, A with horns under it, a closing bar; 28 bars
// of 2.4 s.
engine::SongRef castle() {
    constexpr float kBpm = 100.0f;
    constexpr int kBars = 28;
    // 28 x 4 x 60 / 100 gives 67.2 s. Nothing ties kBars to the sections below, so adding one
    // means raising it and shifting the later bar numbers.
    const double length = kBars * 4 * 60.0 / kBpm;
    return engine::Song::compose("CastleMusic", length, [](engine::Song& song) {
        TuneWriter t(song, kBpm, 4, 4);
        engine::Instrument trumpet = instruments::brass();
        trumpet.echo = 0.25f;
        const int lead = t.instrument(trumpet);
        // A separate copy of the preset, so the trumpet's echo does not carry over. At half the
        // trumpet's level (0.14 against 0.28) it stays under the same melody.
        engine::Instrument hornVoice = instruments::brass();
        hornVoice.lowPassHz = 900.0f;
        hornVoice.level = 0.14f;
        hornVoice.envelope = {0.06f, 0.2f, 0.8f, 0.2f};
        const int horn = t.instrument(hornVoice);
        engine::Instrument strings = instruments::pad();
        strings.lowPassHz = 1100.0f;
        strings.level = 0.1f;
        const int pad = t.instrument(strings);
        engine::Instrument lowBass = instruments::bass();
        lowBass.envelope = {0.005f, 0.2f, 0.5f, 0.1f};
        const int bass = t.instrument(lowBass);
        engine::Instrument drumLow = instruments::timpani();
        drumLow.level = 0.45f;
        const int timpani = t.instrument(drumLow);
        engine::Instrument drum = instruments::snare();
        drum.envelope = {0.001f, 0.08f, 0.0f, 0.04f};
        drum.level = 0.26f;
        const int snare = t.instrument(drum);
        engine::Instrument chime = instruments::bell();
        chime.echo = 0.5f;
        chime.level = 0.22f;
        const int bell = t.instrument(chime);
        // A hall: short and dark.
        song.setEcho({0.3f, 0.3f, 0.3f, 1500.0f});

        auto march = [&](int from, int bars) {
            for (int bar = from; bar < from + bars; ++bar) {
                // Counted from the section's start, not the song's: march(2, 8) puts the fill in
                // bars 5 and 9.
                const bool roll = (bar - from) % 4 == 3;
                t.drums(
                    snare, bar,
                    roll ? "X . x x X . x x X o x o x o x o" : "X . . x X . x . X . . x X . . .",
                    180.0f);
                t.drums(timpani, bar, "X . . . . . . . x . . . . . . .", 65.4f);
            }
        };
        const char* steps = "1 - . . 8 - . . 1 - . . 8 - . .";
        const char* held = "c - - - - - - - - - - - - - - -";

        // Drums alone, then the bass steps in.
        t.drums(snare, 0, "o . . o o . o . x . . x x . x x | x . x x x . x x X o x o X o x o",
                180.0f);
        t.drums(timpani, 0, "X . . . . . . . X . . . . . . . | X . . . x . . . X . . . X . . .",
                65.4f);
        t.chords(bass, 1, "Cm", steps, 2);

        // A.
        t.line(lead, 2, kVerse);
        t.chords(pad, 2, kVerseChords, held, 3);
        t.chords(bass, 2, kVerseChords, steps, 2);
        march(2, 8);

        // B: the relative major, the trumpet higher.
        const char* turn = "Eb Bb Cm G  Ab Eb Fm:G G";
        t.line(lead, 10,
               "Eb5 - - - G5 - - - Bb5 - - - G5 - Eb5 - |"
               "F5 - - - D5 - - - Bb4 - - - - - . . |"
               "C5 - - - Eb5 - - - G5 - - - C6 - - - |"
               "B5 - - - - - - - G5 - - - D5 - - - |"
               "Ab5 - - - - - G5 - F5 - - - Eb5 - - - |"
               "G5 - - - - - F5 - Eb5 - - - Bb4 - - - |"
               "Ab4 - - - C5 - - - B4 - - - D5 - - - |"
               "G5 - - - - - - - F5 - - - D5 - - -");
        t.chords(pad, 10, turn, held, 3);
        t.chords(bass, 10, turn, "1 - . . 5 - . . 8 - . . 5 - . .", 2);
        march(10, 8);

        // A again, horns an octave below it, a bell on the strong beats.
        t.line(lead, 18, kVerse);
        // The shift is in semitones: the verse's C5 sounds as C4.
        t.line(horn, 18, kVerse, 1.0f, -12);
        t.line(bell, 18,
               "C6 - - - - - - - G5 - - - - - - - | Eb6 - - - - - - - D6 - - - - - - - |"
               "C6 - - - - - - - Ab5 - - - - - - - | D6 - - - - - - - B5 - - - - - - - |"
               "Eb6 - - - - - - - C6 - - - - - - - | Ab5 - - - - - - - F5 - - - - - - - |"
               "B5 - - - - - - - D6 - - - - - - - | C6 - - - - - - - . . . . . . . .");
        t.chords(pad, 18, kVerseChords, held, 3);
        t.chords(bass, 18, kVerseChords, steps, 2);
        march(18, 8);

        // The close, and round to the drums.
        t.line(lead, 26, "Ab4 - - - C5 - - - B4 - - - D5 - - - | C5 - - - - - - - - - - - . . . .");
        t.chords(pad, 26, "Ab:G Cm", held, 3);
        // The second 1 falls on the half bar, where G takes over from Ab.
        t.chords(bass, 26, "Ab:G Cm", "1 - - - - - - - 1 - - - - - - -", 2);
        t.drums(timpani, 26, "X . . . . . . . X . . . . . . . | X . . . X . . . X . . . . . . .",
                65.4f);
        song.setLevel(0.2001f);
    });
}

}  // namespace velmora::tunes
