#include "sound/instruments.hpp"
#include "sound/tune_writer.hpp"
#include "sound/tunes.hpp"

namespace velmora::tunes {

namespace {

// The skip: a long note and a short one, over and over; seven bars, then
// an ending that leads on or one that closes.
const char* const kVerse =
    "G5 - - A5 B5 - - G5 D5 - - . B4 - D5 - | E5 - - F#5 G5 - - E5 C5 - - . E5 - G5 - |"
    "D5 - - E5 D5 - - B4 G4 - - . B4 - D5 - | A4 - - B4 C5 - - D5 E5 - - - F#5 - - . |"
    "G5 - - A5 B5 - - G5 D6 - - . B5 - G5 - | E5 - - G5 C6 - - B5 A5 - - . G5 - E5 - |"
    "D5 - - E5 F#5 - - A5 C6 - - . B5 - A5 -";
const char* const kLeadingOn = "G5 - - - - - - - G4 - - . . . D5 -";
const char* const kClosing = "G5 - - B5 D6 - - B5 G5 - - - . . . .";
const char* const kVerseChords = "G C G D  G C D G";

}  // namespace

// 138 beats a minute in sixteenths: intro, A, A with a glockenspiel, B, a
// stop-time bridge, A again and a turn home; 40 bars of 1.74 s.
engine::SongRef meadow() {
    constexpr float kBpm = 138.0f;
    constexpr int kBars = 40;
    const double length = kBars * 4 * 60.0 / kBpm;
    return engine::Song::compose("MeadowMusic", length, [](engine::Song& song) {
        TuneWriter t(song, kBpm, 4, 4);
        const int lead = t.instrument(instruments::candyLead());
        engine::Instrument glockVoice = instruments::bell();
        glockVoice.envelope = {0.001f, 0.4f, 0.0f, 0.2f};
        glockVoice.level = 0.3f;
        const int glock = t.instrument(glockVoice);
        engine::Instrument stab = instruments::keys();
        stab.envelope = {0.002f, 0.12f, 0.0f, 0.05f};
        stab.level = 0.28f;
        const int keys = t.instrument(stab);
        const int bass = t.instrument(instruments::bass());
        const int kick = t.instrument(instruments::kick());
        const int clap = t.instrument(instruments::snare());
        const int hat = t.instrument(instruments::hat());

        auto groove = [&](int from, int bars, bool busy) {
            for (int bar = from; bar < from + bars; ++bar) {
                t.drums(kick, bar, "X . . . . . . . x . . . . . . .", 60.0f);
                t.drums(clap, bar, ". . . . X . . . . . . . X . . .", 190.0f);
                t.drums(
                    hat, bar,
                    busy ? "x o x o x o x o x o x o x o x o" : ". . x . . . x . . . x . . . x .",
                    1.0f);
            }
        };
        const char* bouncing = "1 - . . 5 - . . 1 - . . 5 - 8 -";
        const char* offbeats = ". . c . . . c . . . c . . . c .";

        // Intro: the band alone.
        t.chords(keys, 0, "G D", offbeats, 4);
        t.chords(bass, 0, "G D", bouncing, 2);
        groove(0, 2, false);

        auto verse = [&](int bar, const char* ending, bool busy) {
            t.line(lead, bar, kVerse);
            t.line(lead, bar + 7, ending);
            t.chords(keys, bar, kVerseChords, offbeats, 4);
            t.chords(bass, bar, kVerseChords, bouncing, 2);
            groove(bar, 8, busy);
        };

        // A.
        verse(2, kLeadingOn, false);

        // A again, a glockenspiel an octave up on its second half, the hats busier.
        verse(10, kLeadingOn, true);
        t.line(glock, 14,
               "G6 - - A6 B6 - - G6 D7 - - . B6 - G6 - |"
               "E6 - - G6 C7 - - B6 A6 - - . G6 - E6 - |"
               "D6 - - E6 F#6 - - A6 C7 - - . B6 - A6 - |"
               "G6 - - - - - - - . . . . . . . .");

        // B: longer notes over the minor side of the key.
        const char* turn = "Em C G D  Em C Am D";
        t.line(lead, 18,
               "B4 - - - E5 - - - G5 - - - F#5 - E5 - |"
               "E5 - - - G5 - - - C6 - - - B5 - A5 - |"
               "B5 - - - D5 - - - G5 - - - A5 - B5 - |"
               "A5 - - - - - - - F#5 - - - D5 - - - |"
               "E5 - - G5 B5 - - E6 D6 - - B5 G5 - E5 - |"
               "G5 - - E5 C5 - - E5 G5 - - C6 B5 - G5 - |"
               "A5 - - - C6 - - - B5 - - - A5 - G5 - |"
               "F#5 - - - - - - - A5 - - - D6 - - -");
        t.chords(keys, 18, turn, "c - . . . . c . . . c - . . c .", 4);
        t.chords(bass, 18, turn, "1 - - - 8 - - - 5 - - - 8 - - -", 2);
        groove(18, 8, true);

        // Bridge: the band stops on the beats, the tune answers.
        const char* bridge = "C D Em D7";
        t.line(lead, 26,
               "E5 - . . G5 - . . C6 - . . B5 - A5 - |"
               "F#5 - . . A5 - . . D6 - . . C6 - B5 - |"
               "B5 - . . G5 - . . E5 - . . G5 - B5 - |"
               "A5 - - - - - - - . . . . D5 - F#5 -");
        t.chords(keys, 26, bridge, "c . . . c . . . c . . . . . . .", 4);
        t.chords(bass, 26, bridge, "1 . . . 1 . . . 1 . . . . . . .", 2);
        for (int bar = 26; bar < 30; ++bar) {
            t.drums(kick, bar, "X . . . X . . . X . . . . . . .", 60.0f);
        }

        // A once more, the glockenspiel doubling it all, a new last bar.
        verse(30, kClosing, false);
        t.line(glock, 30,
               "B6 - - - - - - - D7 - - - - - - - | C7 - - - - - - - E7 - - - - - - - |"
               "B6 - - - - - - - G6 - - - - - - - | F#6 - - - - - - - A6 - - - - - - - |"
               "D7 - - - - - - - B6 - - - - - - - | E7 - - - - - - - C7 - - - - - - - |"
               "A6 - - - - - - - F#6 - - - - - - - | G6 - - - - - - - . . . . . . . .",
               0.8f);

        // The turn home, into the intro.
        t.line(lead, 38,
               "E5 - - F#5 G5 - - A5 F#5 - - G5 A5 - - . |"
               "G5 - - - - - - - . . . . . . . .");
        t.chords(keys, 38, "C:D G", offbeats, 4);
        t.chords(bass, 38, "C:D G", bouncing, 2);
        groove(38, 2, false);
        song.setLevel(0.0940f);
    });
}

}  // namespace velmora::tunes
