#include "sound/instruments.hpp"
#include "sound/tune_writer.hpp"
#include "sound/tunes.hpp"

namespace velmora::tunes {

// A lilting 6/8, two swaying beats a bar at 66 a minute: A, B, A with the
// marimba answering, a calmer C and a tag where the waves come up; 36 bars
// of 1.82 s.
engine::SongRef shore() {
    constexpr float kEighthsPerMinute = 198.0f;
    constexpr int kBars = 36;
    const double length = kBars * 6 * 60.0 / kEighthsPerMinute;
    return engine::Song::compose("ShoreMusic", length, [](engine::Song& song) {
        TuneWriter t(song, kEighthsPerMinute, 1, 6);
        engine::Instrument fluteVoice = instruments::flute();
        fluteVoice.echo = 0.3f;
        const int flute = t.instrument(fluteVoice);
        const int marimba = t.instrument(instruments::marimba());
        engine::Instrument answer = instruments::marimba();
        answer.level = 0.4f;
        answer.echo = 0.4f;
        const int counter = t.instrument(answer);
        engine::Instrument bassVoice = instruments::bass();
        bassVoice.envelope = {0.01f, 0.3f, 0.6f, 0.2f};
        const int bass = t.instrument(bassVoice);
        // The waves: dark noise that swells and falls away.
        engine::Instrument wave;
        wave.wave = engine::Waveform::Noise;
        wave.envelope = {1.4f, 0.5f, 0.6f, 1.6f};
        wave.lowPassHz = 500.0f;
        wave.level = 0.35f;
        const int waves = t.instrument(wave);
        const int kick = t.instrument(instruments::kick());
        const int shaker = t.instrument(instruments::hat());
        song.setEcho({0.303f * 3.0f, 0.3f, 0.3f, 2000.0f});

        const char* sway = "1 5 8 10 8 5";
        const char* rock = "1 - - 5 - -";
        auto rhythm = [&](int from, int bars) {
            for (int bar = from; bar < from + bars; ++bar) {
                t.drums(kick, bar, "x . . o . .", 55.0f, 0.5f);
                t.drums(shaker, bar, "o . x o . x", 1.0f);
            }
        };
        auto swell = [&](int from, int bars) {
            for (int bar = from; bar < from + bars; bar += 2) {
                t.drums(waves, bar, "x - - - - - - - - - . .", 1.0f);
            }
        };

        const char* verse = "F C Dm Bb  F C Bb:C F";
        // Under A and A': the marimba swaying, the bass rocking, the waves.
        auto verseBand = [&](int bar) {
            t.chords(marimba, bar, verse, sway, 3);
            t.chords(bass, bar, verse, rock, 2);
            rhythm(bar, 8);
            swell(bar, 8);
        };
        // A.
        t.line(flute, 0,
               "C5 - A4 C5 - F5 | E5 - D5 C5 - - | D5 - F5 A5 - F5 | D5 - - - . C5 |"
               "A4 - C5 F5 - A5 | G5 - E5 C5 - E5 | D5 - Bb4 E5 - G5 | F5 - - - - .");
        verseBand(0);

        // B: up to the subdominant and round by the minor chords.
        const char* turn = "Bb F Gm C  Am Dm Gm C";
        t.line(flute, 8,
               "F5 - D5 Bb4 - D5 | C5 - - A4 - C5 | Bb4 - D5 G5 - F5 | E5 - - - - . |"
               "E5 - C5 A4 - C5 | F5 - A5 D6 - A5 | Bb5 - G5 D5 - E5 | C5 - - - . C5");
        t.chords(marimba, 8, turn, "1 5 8 5 10 5", 3);
        t.chords(bass, 8, turn, "1 - 5 8 - 5", 2);
        rhythm(8, 8);

        // A': the tune climbs higher, the marimba answers in the gaps.
        t.line(flute, 16,
               "C5 - A4 C5 - F5 | E5 - D5 C5 - - | D5 - F5 A5 - F5 | D5 - - - . C5 |"
               "A5 - F5 C6 - A5 | G5 - E5 C5 - G5 | F5 - D5 E5 - C5 | F5 - - - - .");
        t.line(counter, 16,
               ". . . . A5 G5 | . . . . G5 A5 | . . . . C6 A5 | F5 G5 A5 Bb5 - . |"
               ". . . . C6 Bb5 | . . . . C6 E6 | . . . . E6 C6 | A5 C6 F6 - - .");
        verseBand(16);

        // C: calmer, the flute low, the rhythm gone quiet.
        const char* calm = "Dm Am Bb F  Gm Dm Bb:C C";
        t.line(flute, 24,
               "A4 - - D5 - - | C5 - - E5 - - | D5 - - F5 - E5 | C5 - - - - - |"
               "Bb4 - - D5 - G5 | F5 - - A5 - F5 | D5 - - E5 - - | G5 - - - - .");
        t.chords(marimba, 24, calm, "1 . 5 . 8 .", 3, 0.8f);
        t.chords(bass, 24, calm, "1 - - - - -", 2);
        for (int bar = 24; bar < 32; ++bar) {
            t.drums(shaker, bar, "o . . o . .", 1.0f);
        }
        swell(24, 8);

        // Tag: the waves come up, and back round to the start.
        const char* tag = "Bb C F F";
        t.line(flute, 32, "D5 - - C5 - - | E5 - - G5 - - | F5 - - - - - | . . . . . . ");
        t.chords(marimba, 32, tag, sway, 3, 0.7f);
        t.chords(bass, 32, tag, "1 - - - - -", 2);
        t.drums(waves, 32, "X - - - - - - - - - - - - - - - . .", 1.0f);
        t.drums(waves, 35, "x - - - - .", 1.0f);
        song.setLevel(0.1006f);
    });
}

}  // namespace velmora::tunes
