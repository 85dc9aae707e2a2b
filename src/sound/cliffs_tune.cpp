/*
 * Builds the cliffs' music, layering a melody over chords, bass and drums that two local helpers
 * lay down a section at a time. Voices are registered with the TuneWriter first, because the
 * helpers and the melody calls refer to them by the numbers it returns. The melody is placed
 * separately, so moving a section means moving its line, band and groove calls together.
 */
#include "sound/instruments.hpp"
#include "sound/tune_writer.hpp"
#include "sound/tunes.hpp"

namespace velmora::tunes {

namespace {

const char* const kVerseChords = "Ebmaj7 Cm7 Abmaj7 Bb7  Ebmaj7 Cm7 Fm7 Bb7";
// Only the four bars both A sections share; each adds its own four-bar ending, at bar 6 and at bar
// 26.
const char* const kVerseOpening =
    "G5 - - - Bb5 - - G5 - - F5 - Eb5 - - - | . . C5 - Eb5 - G5 - - - Bb5 - G5 - - - |"
    "C6 - - - Bb5 - G5 - - - Eb5 - - - C5 - | D5 - - - F5 - - Ab5 - - G5 - F5 - - -";

}  // namespace

// A warm groove at 92 beats a minute in sixteenths, on seventh chords: an
// intro, A, B, a bridge where the drums thin out, A with a new ending; 30
// bars of 2.6 s.
engine::SongRef cliffs() {
    constexpr float kBpm = 92.0f;
    constexpr int kBars = 30;
    // 30 x 4 x 60 / 92 is about 78.3 s. The sections take 2 + 8 + 8 + 4 + 8 bars, which must go on
    // adding up to kBars.
    const double length = kBars * 4 * 60.0 / kBpm;
    return engine::Song::compose("CliffsMusic", length, [](engine::Song& song) {
        TuneWriter t(song, kBpm, 4, 4);
        // Starts from brass but swaps its square layer for a strong sine and lowers the low pass
        // from 1800 to 1400 Hz, for a rounder lead.
        engine::Instrument leadVoice = instruments::brass();
        leadVoice.layer = engine::Waveform::Sine;
        leadVoice.layerLevel = 0.9f;
        leadVoice.lowPassHz = 1400.0f;
        leadVoice.envelope = {0.04f, 0.2f, 0.7f, 0.2f};
        leadVoice.vibratoDepth = 0.005f;
        leadVoice.vibratoRate = 4.5f;
        leadVoice.level = 0.34f;
        leadVoice.echo = 0.35f;
        const int lead = t.instrument(leadVoice);
        const int keys = t.instrument(instruments::keys());
        engine::Instrument warmPad = instruments::pad();
        warmPad.lowPassHz = 700.0f;
        const int pad = t.instrument(warmPad);
        engine::Instrument bassVoice = instruments::bass();
        bassVoice.envelope = {0.006f, 0.2f, 0.5f, 0.08f};
        const int bass = t.instrument(bassVoice);
        engine::Instrument softKick = instruments::kick();
        softKick.level = 0.65f;
        const int kick = t.instrument(softKick);
        engine::Instrument snap = instruments::snare();
        snap.lowPassHz = 3500.0f;
        const int snare = t.instrument(snap);
        const int hat = t.instrument(instruments::hat());
        // 0.489 s is three sixteenths at this tempo (3 x 60 / 92 / 4), so it has to follow any
        // change of kBpm.
        song.setEcho({0.489f, 0.35f, 0.35f, 1800.0f});

        auto groove = [&](int from, int bars) {
            for (int bar = from; bar < from + bars; ++bar) {
                t.drums(kick, bar, "X . . . . . . x . . X . . . . .", 55.0f);
                t.drums(snare, bar, ". . . . X . . . . . . . X . . o", 200.0f);
                t.drums(hat, bar, "x . o . x . o . x . o . x . o x", 1.0f);
            }
        };
        const char* walk = "1 - - . . . 1 . 5 - - . 7 - 5 -";
        // The first chord lands with the snare on beat 2, the second one step ahead of the snare
        // on beat 4.
        const char* comp = ". . . . c - . . . . . c - - . .";
        const char* held = "c - - - - - - - - - - - - - - -";

        // Takes no bar count: the number of chords decides how far it runs, two bars for the intro
        // and eight for a verse. The count given to groove has to match it.
        auto band = [&](int bar, const char* chords, const char* keysPattern,
                        const char* bassPattern) {
            t.chords(pad, bar, chords, held, 3);
            t.chords(keys, bar, chords, keysPattern, 4);
            t.chords(bass, bar, chords, bassPattern, 2);
        };

        // Intro.
        band(0, "Ebmaj7 Cm7", comp, walk);
        for (int bar = 0; bar < 2; ++bar) {
            t.drums(hat, bar, "x . o . x . o . x . o . x . o x", 1.0f);
        }

        // A.
        t.line(lead, 2, kVerseOpening);
        t.line(lead, 6,
               "G5 - - - Bb5 - - D6 - - C6 - Bb5 - - - |"
               ". . G5 - Bb5 - C6 - - - Eb6 - D6 - C6 - |"
               "Ab5 - - - G5 - F5 - - - Eb5 - F5 - - - |"
               "Eb5 - - - - - - - . . . . . . Bb4 -");
        band(2, kVerseChords, comp, walk);
        groove(2, 8);

        // B.
        const char* turn = "Abmaj7 Gm7 Fm7 Bb7  Gm7 Cm7 Fm7 Bb7";
        t.line(lead, 10,
               "C5 - Eb5 - G5 - - - G5 - Ab5 - G5 - Eb5 - |"
               "D5 - - - - - Bb4 - D5 - F5 - - - . . |"
               "Ab5 - - - G5 - - - F5 - - - Eb5 - C5 - |"
               "D5 - - - - - - - F5 - Ab5 - - - . . |"
               "Bb5 - - - G5 - - - F5 - G5 - Bb5 - - - |"
               "C6 - - - Bb5 - G5 - - - Eb5 - G5 - - - |"
               "F5 - - - Ab5 - - - C6 - - - Bb5 - Ab5 - |"
               "G5 - - - F5 - - - D5 - - - Bb4 - - -");
        band(10, turn, ". . c . . . c - . . c . . . c .", "1 - - . 1 . . . 5 - - . 8 - 7 -");
        groove(10, 8);

        // Bridge: the pad and the keys, the hats alone keeping time.
        const char* bridge = "Cm7 Abmaj7 Fm7 Bb7";
        t.chords(pad, 18, bridge, held, 3);
        // Written out instead of calling band(), which cannot pass the 0.9f. The numbers are chord
        // degrees: on Cm7 they climb C, G, C, Eb and come back down through C and G to the lower
        // Eb.
        t.chords(keys, 18, bridge, "1 . 5 . 8 . 10 - - - 8 . 5 . 3 .", 4, 0.9f);
        t.chords(bass, 18, bridge, "1 - - - - - - - 5 - - - - - - -", 2);
        for (int bar = 18; bar < 22; ++bar) {
            t.drums(hat, bar, "x . o . x . o . x . o . x . o x", 1.0f);
        }

        // A, ending higher.
        t.line(lead, 22, kVerseOpening);
        // Unlike the ending at bar 6, this one has no Bb4 pickup, since no section follows; the
        // final Eb5 holds for twelve steps and then rests.
        t.line(lead, 26,
               "G5 - Bb5 - D6 - - - C6 - Bb5 - G5 - - - |"
               ". . Eb6 - D6 - C6 - - - Bb5 - G5 - Bb5 - |"
               "Ab5 - - - C6 - - - Bb5 - Ab5 - G5 - F5 - |"
               "Eb5 - - - - - - - - - - - . . . .");
        band(22, kVerseChords, comp, walk);
        groove(22, 8);
        song.setLevel(0.1490f);
    });
}

}  // namespace velmora::tunes
