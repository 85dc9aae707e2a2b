#include "sound/instruments.hpp"
#include "sound/tune_writer.hpp"
#include "sound/tunes.hpp"

namespace velmora::tunes {

// 100 beats a minute in eighths: a tune played to a list, A B A' and a
// quiet bridge, 28 bars of 2.4 s.
engine::SongRef menu() {
    constexpr float kBpm = 100.0f;
    constexpr int kBars = 28;
    const double length = kBars * 4 * 60.0 / kBpm;
    return engine::Song::compose("MenuMusic", length, [](engine::Song& song) {
        TuneWriter t(song, kBpm, 2, 4);
        engine::Instrument leadVoice = instruments::flute();
        leadVoice.echo = 0.25f;
        const int lead = t.instrument(leadVoice);
        const int keys = t.instrument(instruments::keys());
        const int bass = t.instrument(instruments::bass());
        engine::Instrument bellVoice = instruments::bell();
        bellVoice.echo = 0.4f;
        const int bell = t.instrument(bellVoice);
        const int pad = t.instrument(instruments::pad());
        const int hat = t.instrument(instruments::hat());
        const int kick = t.instrument(instruments::kick());
        song.setEcho({0.45f, 0.3f, 0.35f, 2200.0f});

        const char* verse = "F Dm Bb C  F Am Bb:C F";
        const char* melodyA =
            "A4 - C5 - F5 - E5 D5 | D5 - - A4 F4 - A4 - |"
            "Bb4 - D5 - F5 - G5 F5 | E5 - - - C5 - . . |"
            "A4 - C5 - F5 - A5 G5 | E5 - C5 - A4 - C5 - |"
            "D5 - Bb4 - E5 - G5 - | F5 - - - - - . .";
        // A: the tune over a rocking arpeggio.
        t.line(lead, 0, melodyA);
        t.chords(keys, 0, verse, "1 5 8 5 10 5 8 5", 3, 0.8f);
        t.chords(bass, 0, verse, "1 - - - 5 - - -", 2);

        // B: a new tune, the bass walking, a shaker coming in.
        const char* turn = "Gm C Am Dm  Bb C Gm:C F";
        t.line(lead, 8,
               "G5 - F5 - D5 - Bb4 - | C5 - E5 - G5 - - . |"
               "A5 - G5 - E5 - C5 - | D5 - - - A4 - . . |"
               "Bb4 - D5 - F5 - Bb5 - | A5 G5 - E5 - - C5 - |"
               "D5 - F5 - E5 - C5 - | F5 - - - . . C5 -");
        t.chords(keys, 8, turn, "1 5 8 10 12 10 8 5", 3, 0.7f);
        t.chords(bass, 8, turn, "1 - 5 - 8 - 5 -", 2);
        for (int bar = 8; bar < 16; ++bar) {
            t.drums(hat, bar, "o . x . o . x .", 1.0f);
        }

        // A': the first tune again, a bell answering above it, a soft kick.
        t.line(lead, 16,
               "A4 - C5 - F5 - E5 D5 | D5 - - A4 F4 - A4 - |"
               "Bb4 - D5 - F5 - G5 F5 | E5 - G5 - C6 - . . |"
               "A5 - C6 - A5 - F5 G5 | E5 - C5 - A4 - C5 - |"
               "D5 - Bb4 - E5 - G5 - | F5 - C5 - A4 - F4 -");
        t.line(bell, 16,
               "F6 - - - . . . . | A5 - - - . . . . |"
               "D6 - - - . . . . | C6 - - - E6 - . . |"
               "C6 - - - . . . . | E6 - - - . . . . |"
               "F6 - - - G6 - . . | A6 - - - . . . .",
               0.7f);
        t.chords(keys, 16, verse, "1 5 8 5 10 5 8 5", 3, 0.8f);
        t.chords(bass, 16, verse, "1 - - 1 5 - - -", 2);
        for (int bar = 16; bar < 24; ++bar) {
            t.drums(hat, bar, "o . x . o . x o", 1.0f);
            t.drums(kick, bar, "x . . . x . . .", 55.0f, 0.6f);
        }

        // Bridge: held chords, the bell alone, the bass holding on.
        const char* bridge = "Dm Bb Gm C7";
        t.chords(pad, 24, bridge, "c - - - - - - -", 3);
        t.chords(bass, 24, bridge, "1 - - - - - - -", 2);
        t.line(bell, 24,
               "F5 - - - E5 - D5 - | D5 - - - - - . . |"
               "Bb4 - D5 - G5 - F5 - | E5 - - - G5 - - .");
        song.setLevel(0.1112f);
    });
}

}  // namespace velmora::tunes
