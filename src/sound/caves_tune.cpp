#include "sound/instruments.hpp"
#include "sound/tune_writer.hpp"
#include "sound/tunes.hpp"

namespace velmora::tunes {

// Few notes, a long echo: bells in D minor at 72 beats a minute over a
// drone, drips in the dark, a slow heartbeat. Intro, A, B, A again; 22
// bars of 3.33 s.
engine::SongRef caves() {
    constexpr float kBpm = 72.0f;
    constexpr int kBars = 22;
    const double length = kBars * 4 * 60.0 / kBpm;
    return engine::Song::compose("CavesMusic", length, [](engine::Song& song) {
        TuneWriter t(song, kBpm, 2, 4);
        engine::Instrument bellVoice = instruments::bell();
        bellVoice.envelope = {0.002f, 1.4f, 0.0f, 0.6f};
        bellVoice.level = 0.55f;
        bellVoice.echo = 0.7f;
        const int bell = t.instrument(bellVoice);
        engine::Instrument droneVoice = instruments::pad();
        droneVoice.wave = engine::Waveform::Triangle;
        droneVoice.layer = engine::Waveform::Sine;
        droneVoice.layerLevel = 0.8f;
        droneVoice.layerRatio = 0.5f;
        droneVoice.envelope = {1.2f, 0.5f, 0.8f, 1.5f};
        droneVoice.lowPassHz = 500.0f;
        droneVoice.level = 0.4f;
        const int drone = t.instrument(droneVoice);
        engine::Instrument glowVoice = instruments::pad();
        glowVoice.lowPassHz = 600.0f;
        glowVoice.level = 0.07f;
        glowVoice.echo = 0.5f;
        const int glow = t.instrument(glowVoice);
        // A drop of water: a tiny rising blip.
        engine::Instrument dripVoice;
        dripVoice.wave = engine::Waveform::Sine;
        dripVoice.envelope = {0.001f, 0.07f, 0.0f, 0.03f};
        dripVoice.pitchDrop = -0.8f;
        dripVoice.pitchDropSeconds = 0.015f;
        dripVoice.level = 0.25f;
        dripVoice.echo = 0.9f;
        const int drip = t.instrument(dripVoice);
        engine::Instrument beat = instruments::timpani();
        beat.level = 0.5f;
        beat.echo = 0.2f;
        const int heart = t.instrument(beat);
        // Three eighths: the echo falls between the notes.
        song.setEcho({0.625f, 0.5f, 0.55f, 1600.0f});

        auto heartbeat = [&](int from, int bars) {
            for (int bar = from; bar < from + bars; ++bar) {
                t.drums(heart, bar, "x . o . . . . .", 73.4f);
            }
        };
        const char* whole = "1 - - - - - - -";

        // Intro: the drone and the drips.
        t.chords(drone, 0, "Dm Dm", whole, 2);
        t.line(drip, 0, ". . . . . A6 . . | . . E7 . . . . . ");

        // A.
        const char* verse = "Dm Bb F C  Dm Bb Gm A";
        t.line(bell, 2,
               "A4 - - - D5 - - . | F5 - - - - - . . |"
               "E5 - - - C5 - - . | G4 - - - - - . . |"
               "A4 - - - D5 - F5 - | E5 - - - D5 - - . |"
               "Bb4 - - - D5 - G5 - | C#5 - - - - - - .");
        t.chords(drone, 2, verse, whole, 2);
        t.line(drip, 2,
               ". . . . . . . D7 | . . . . . . . . | . . . A6 . . . . | . . . . . . . . |"
               ". . . . . . F6 . | . . . . . . . . | . D7 . . . . . . | . . . . . . . .");
        heartbeat(2, 8);

        // B: the glow of chords comes up, the bells climb.
        const char* turn = "Gm Dm Bb A";
        t.line(bell, 10,
               ". . G5 - - - Bb5 - | A5 - - - F5 - - . |"
               ". . F5 - D5 - Bb4 - | E5 - - - - - . .");
        t.chords(glow, 10, turn, "c - - - - - - -", 3);
        t.chords(drone, 10, turn, whole, 2);
        t.line(drip, 10, ". . . . . . . . | . . . . . C7 . . | . . . . . . . . | . . G6 . . . . .");
        heartbeat(10, 4);

        // A again, the tune turned at its ends, the glow staying.
        const char* home = "Dm Bb F C  Gm Bb A Dm";
        t.line(bell, 14,
               "D5 - - - A5 - - . | G5 - F5 - - - . . |"
               "E5 - - - C5 - A4 - | G4 - - - - - . . |"
               "Bb4 - - - D5 - G5 - | F5 - - - D5 - - . |"
               "E5 - - - C#5 - - . | D5 - - - - - - .");
        t.chords(glow, 14, home, "c - - - - - - -", 3);
        t.chords(drone, 14, home, whole, 2);
        t.line(drip, 14,
               ". . . . . . . . | . . . . A6 . . . | . . . . . . . . | . . . . . . . E7 |"
               ". . . . . . . . | . . F6 . . . . . | . . . . . . . . | . . . . . . . .");
        heartbeat(14, 8);
        song.setLevel(0.1528f);
    });
}

}  // namespace velmora::tunes
