/*
 * Synthesizes every sound of the game in code and hands it out by name. Each sound has a recipe
 * function that builds tones, sweeps or noise, shapes them with filters and envelopes, mixes them
 * and normalizes the result to its own level. A lookup finds the recipe by name, runs it on the
 * first request and keeps the clip in a map shared by all callers, so later requests get the same
 * clip. The name lists at the end group the clips by use, and their spelling has to match the
 * recipe table.
 */
#include "sound/sound_bank.hpp"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/synth.hpp"

namespace velmora {

namespace {

using engine::Envelope;
using engine::Note;
using engine::Synth;
using engine::Waveform;
using Samples = Synth::Samples;

float hz(int midiNote) {
    return Synth::noteHz(midiNote);
}

// Note numbers (middle C = 60).
// clang-format off
enum : int {
    // Unscoped, so a note converts to int by itself and can be shifted by semitones, as in C3 + 12
    // for the C an octave up.
    A2 = 45, C3 = 48, F3 = 53, G3 = 55,
    E4 = 64, F4 = 65, Fs4 = 66, G4 = 67, A4 = 69,
    C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83,
    C6 = 84, E6 = 88,
};
// clang-format on

// A square softened by a low-pass: the bright, round voice of the candy sounds.
Samples candyTone(int note, float seconds, const Envelope& env) {
    // Only the square is filtered, since its high overtones are the harsh part; the sine below is
    // added at twice its level to carry the pitch.
    Samples square = Synth::lowPass(Synth::tone(Waveform::Square, hz(note), seconds), 3500.0f);
    Samples sine = Synth::tone(Waveform::Sine, hz(note), seconds);
    return Synth::envelope(Synth::mix({Synth::scaled(square, 0.5f), sine}), env);
}

Samples coin() {
    // The notes have separate envelopes and are joined end to end, 0.07 s and then 0.23 s, so the
    // coin lasts 0.3 s.
    Samples first = candyTone(B5, 0.07f, {0.002f, 0.02f, 0.8f, 0.01f});
    Samples second = candyTone(E6, 0.23f, {0.002f, 0.06f, 0.55f, 0.12f});
    return Synth::normalized(Synth::concat({first, second}), 0.55f);
}

Samples jump() {
    // Both waves sweep over the same range in the same time, so they stay in unison and are heard
    // as one voice.
    Samples body = Synth::mix(
        {Synth::scaled(
             Synth::lowPass(Synth::sweep(Waveform::Square, 260.0f, 700.0f, 0.22f), 3500.0f), 0.5f),
         Synth::sweep(Waveform::Sine, 260.0f, 700.0f, 0.22f)});
    return Synth::normalized(Synth::envelope(body, {0.004f, 0.08f, 0.6f, 0.08f}), 0.5f);
}

Samples spring() {
    // The triangle's first two numbers are half the sine's (150 and 45 against 300 and 90) and the
    // rest are equal, so it wobbles in step an octave below.
    Samples body = Synth::mix(
        {Synth::vibrato(Waveform::Sine, 300.0f, 90.0f, 16.0f, 0.55f),
         Synth::scaled(Synth::vibrato(Waveform::Triangle, 150.0f, 45.0f, 16.0f, 0.55f), 0.5f)});
    return Synth::normalized(Synth::envelope(body, {0.003f, 0.1f, 0.7f, 0.35f}), 0.55f);
}

Samples magnet() {
    // Rises two octaves, from 110 to 440 Hz, under a ring that lasts the same 0.7 s.
    Samples hum = Synth::lowPass(Synth::sweep(Waveform::Saw, 110.0f, 440.0f, 0.7f), 1800.0f);
    Samples ring = Synth::vibrato(Waveform::Sine, 660.0f, 40.0f, 11.0f, 0.7f);
    Samples body = Synth::mix({Synth::scaled(hum, 0.6f), Synth::scaled(ring, 0.5f)});
    return Synth::normalized(Synth::envelope(body, {0.05f, 0.1f, 0.8f, 0.3f}), 0.5f);
}

// Bell-like notes rising over each other, with a faint shimmer on top.
Samples shield() {
    // Starts empty and grows as each bell is mixed in at its own start time.
    Samples out;
    const int notes[] = {C5, E5, G5, C6, E6};
    float at = 0.0f;
    for (int note : notes) {
        Samples bell =
            Synth::mix({Synth::tone(Waveform::Triangle, hz(note), 0.4f),
                        Synth::scaled(Synth::tone(Waveform::Sine, hz(note) * 2.0f, 0.4f), 0.3f)});
        Synth::mixInto(out, Synth::envelope(bell, {0.002f, 0.15f, 0.3f, 0.2f}), at);
        // Less than a bell's 0.4 s, so the notes overlap. The five start at 0, 0.08, 0.16, 0.24
        // and 0.32 s, and the last ends at 0.72 s, which is the shimmer's length.
        at += 0.08f;
    }
    Samples shimmer = Synth::envelope(Synth::vibrato(Waveform::Sine, 2093.0f, 30.0f, 9.0f, 0.72f),
                                      {0.1f, 0.2f, 0.5f, 0.3f});
    Synth::mixInto(out, shimmer, 0.0f, 0.12f);
    return Synth::normalized(out, 0.5f);
}

// A soft whoosh of filtered noise over a falling whistle.
Samples slide() {
    // Filtered twice for a steeper cut than one pass gives. Filtering also lowers the level, so
    // the hiss is normalized before the mix to keep its balance with the whistle.
    Samples hiss = Synth::lowPass(Synth::lowPass(Synth::noise(0.45f, 1.0f, 7), 1400.0f), 1400.0f);
    Samples whistle = Synth::scaled(Synth::sweep(Waveform::Sine, 520.0f, 260.0f, 0.45f), 0.25f);
    Samples body = Synth::mix({Synth::normalized(hiss, 1.0f), whistle});
    return Synth::normalized(Synth::envelope(body, {0.06f, 0.1f, 0.8f, 0.22f}), 0.4f);
}

// A round "bonk": a falling triangle with a tiny click at the start.
Samples contact() {
    Samples bonk = Synth::envelope(Synth::sweep(Waveform::Triangle, 540.0f, 110.0f, 0.35f),
                                   {0.002f, 0.12f, 0.4f, 0.15f});
    Samples click = Synth::envelope(Synth::lowPass(Synth::noise(0.025f, 1.0f, 11), 3000.0f),
                                    {0.001f, 0.01f, 0.3f, 0.01f});
    // Mixed in at time zero over the start of the bonk, so the sound stays 0.35 s long.
    Synth::mixInto(bonk, click, 0.0f, 0.5f);
    return Synth::normalized(bonk, 0.6f);
}

// A puffy pop: dark noise over a falling thump, no harsh crackle.
Samples explosion() {
    const Envelope env{0.003f, 0.25f, 0.35f, 0.5f};
    Samples puff = Synth::lowPass(Synth::lowPass(Synth::noise(0.9f, 1.0f, 3), 900.0f), 900.0f);
    Samples thump = Synth::sweep(Waveform::Sine, 180.0f, 40.0f, 0.9f);
    Samples body = Synth::mix({Synth::normalized(puff, 1.0f), Synth::scaled(thump, 0.8f)});
    return Synth::normalized(Synth::envelope(body, env), 0.7f);
}

// A little fanfare: up the major chord, then the chord held.
Samples winner() {
    const Envelope lead{0.005f, 0.06f, 0.7f, 0.08f};
    // The first five notes take 0.12 + 0.12 + 0.12 + 0.24 + 0.12 = 0.72 s, so the last C6 starts
    // at 0.72 s. The chord below is mixed in at that time and has the same 0.9 s length; change
    // these together.
    std::vector<Note> melody = {{hz(C5), 0.12f}, {hz(E5), 0.12f}, {hz(G5), 0.12f},
                                {hz(C6), 0.24f}, {hz(G5), 0.12f}, {hz(C6), 0.9f}};
    Samples tune = Synth::mix(
        {Synth::scaled(Synth::lowPass(Synth::sequence(melody, Waveform::Square, lead), 3000.0f),
                       0.5f),
         Synth::sequence(melody, Waveform::Triangle, lead)});
    Samples chord;
    for (int note : {C5, E5, G5}) {
        Synth::mixInto(chord, Synth::tone(Waveform::Triangle, hz(note), 0.9f));
    }
    Synth::mixInto(tune, Synth::envelope(chord, {0.01f, 0.2f, 0.5f, 0.4f}), 0.72f, 0.25f);
    // The first two notes fill the 0.72 s before the held chord. The third lasts 1 s, so the bass
    // rings 0.1 s longer than the melody.
    std::vector<Note> bass = {{hz(C3), 0.36f}, {hz(G3), 0.36f}, {hz(C3), 1.0f}};
    Synth::mixInto(tune, Synth::sequence(bass, Waveform::Sine, {0.005f, 0.1f, 0.6f, 0.3f}), 0.0f,
                   0.6f);
    return Synth::normalized(tune, 0.55f);
}

// The sad trombone of a lost run: three steps down and a wobbling last note.
Samples failed() {
    const Envelope step{0.01f, 0.08f, 0.75f, 0.08f};
    // Three steps of 0.35 s end at 1.05 s, the time at which the wobbling last note is mixed in.
    std::vector<Note> steps = {{hz(G4), 0.35f}, {hz(Fs4), 0.35f}, {hz(F4), 0.35f}};
    Samples tune = Synth::mix(
        {Synth::sequence(steps, Waveform::Triangle, step),
         Synth::scaled(Synth::lowPass(Synth::sequence(steps, Waveform::Saw, step), 1500.0f),
                       0.5f)});
    Samples last = Synth::mix(
        {Synth::vibrato(Waveform::Triangle, hz(E4), 6.0f, 6.0f, 0.85f),
         Synth::scaled(
             Synth::lowPass(Synth::vibrato(Waveform::Saw, hz(E4), 6.0f, 6.0f, 0.85f), 1500.0f),
             0.5f)});
    Synth::mixInto(tune, Synth::envelope(last, {0.01f, 0.1f, 0.8f, 0.4f}), 1.05f);
    return Synth::normalized(tune, 0.5f);
}

Samples click() {
    return Synth::normalized(
        Synth::envelope(Synth::tone(Waveform::Sine, 1320.0f, 0.05f), {0.001f, 0.02f, 0.3f, 0.02f}),
        0.4f);
}

Samples hover() {
    return Synth::normalized(Synth::envelope(Synth::tone(Waveform::Sine, 880.0f, 0.035f),
                                             {0.002f, 0.015f, 0.3f, 0.015f}),
                             0.25f);
}

// "Not that": two low buzzing steps down, short enough to follow a click.
Samples refused() {
    const Envelope step{0.004f, 0.03f, 0.6f, 0.03f};
    // Written as low notes raised an octave: 60, then 57, three semitones lower, for 0.14 s in
    // all.
    std::vector<Note> steps = {{hz(C3 + 12), 0.06f}, {hz(A2 + 12), 0.08f}};
    Samples buzz = Synth::mix(
        {Synth::scaled(Synth::lowPass(Synth::sequence(steps, Waveform::Square, step), 1200.0f),
                       0.6f),
         Synth::sequence(steps, Waveform::Triangle, step)});
    return Synth::normalized(buzz, 0.35f);
}

// Each bar is one chord; the melody walks its notes. Every note ends inside
// its bar, so the loop joins without a click.
struct Bar {
    // The bass note of the bar; the bass also plays the fifth above it.
    int root;
    // The beats of a bar must add up to 4, as the bass always plays four beats; otherwise the two
    // parts drift apart.
    std::vector<std::pair<int, float>> melody;  // note, beats
};

Samples menuMusic() {
    const float beat = 0.5f;  // 120 beats a minute, 4 bars of 4 beats: 8 s
    const std::vector<Bar> bars = {
        {C3, {{E5, 1.0f}, {G5, 1.0f}, {C6, 0.5f}, {B5, 0.5f}, {G5, 1.0f}}},
        {A2, {{A5, 1.0f}, {G5, 0.5f}, {E5, 0.5f}, {C5, 1.0f}, {E5, 1.0f}}},
        {F3, {{F5, 1.0f}, {A5, 1.0f}, {C6, 0.5f}, {A5, 0.5f}, {F5, 1.0f}}},
        {G3, {{G5, 1.0f}, {B5, 0.5f}, {A5, 0.5f}, {G5, 1.0f}, {D5, 1.0f}}},
    };
    std::vector<Note> melody;
    std::vector<Note> bass;
    for (const Bar& bar : bars) {
        for (auto [note, beats] : bar.melody) {
            melody.push_back({hz(note), beats * beat});
        }
        for (int i = 0; i < 4; ++i) {
            // Alternates the root with the fifth, 7 semitones up: a C3 bar plays 48, 55, 48, 55.
            bass.push_back({hz(i % 2 == 0 ? bar.root : bar.root + 7), beat, 1.0f});
        }
    }
    Samples tune = Synth::sequence(melody, Waveform::Triangle, {0.01f, 0.12f, 0.55f, 0.12f}, 0.6f);
    Synth::mixInto(tune, Synth::sequence(bass, Waveform::Sine, {0.01f, 0.1f, 0.6f, 0.1f}), 0.0f,
                   0.5f);
    return Synth::normalized(tune, 0.3f);
}

Samples levelMusic() {
    const float eighth = 0.2f;  // 150 beats a minute, 8 bars of 4 beats: 12.8 s
    // Chord notes (root, third, fifth, octave) in the melody's octave, per bar.
    struct Chord {
        int root;
        // Semitones above the root, not a note number: 4 makes the chord major, 3 minor.
        int third;
    };
    const std::vector<Chord> chords = {{C5, 4}, {G4, 4}, {A4, 3}, {F4, 4},
                                       {C5, 4}, {G4, 4}, {F4, 4}, {G4, 4}};
    // Which chord note each eighth plays; -1 rests.
    const int patternA[8] = {0, 2, 1, 2, 3, 2, 1, -1};
    const int patternB[8] = {3, -1, 2, 1, 0, 1, 2, -1};
    std::vector<Note> melody;
    std::vector<Note> bass;
    for (std::size_t b = 0; b < chords.size(); ++b) {
        const Chord& c = chords[b];
        // Indexed by the patterns above. The A4 bar, with root 69 and third 3, gives 69, 72, 76
        // and 81.
        const int tones[4] = {c.root, c.root + c.third, c.root + 7, c.root + 12};
        const int* pattern = b % 2 == 0 ? patternA : patternB;
        for (int i = 0; i < 8; ++i) {
            // A rest becomes a note of frequency 0 that still takes its eighth, so the notes after
            // it stay in time with the bass.
            float f = pattern[i] < 0 ? 0.0f : hz(tones[pattern[i]]);
            melody.push_back({f, eighth});
            // Two octaves below the melody's root, jumping up one octave on odd eighths: a C5 bar
            // alternates 48 and 60. The upper notes are quieter, which stresses the beat.
            int bassNote = c.root - 24 + (i % 2 == 0 ? 0 : 12);
            bass.push_back({hz(bassNote), eighth, i % 2 == 0 ? 1.0f : 0.6f});
        }
    }
    const Envelope lead{0.005f, 0.06f, 0.5f, 0.06f};
    Samples tune = Synth::mix(
        {Synth::scaled(Synth::lowPass(Synth::sequence(melody, Waveform::Square, lead), 2500.0f),
                       0.35f),
         Synth::sequence(melody, Waveform::Triangle, lead, 0.5f)});
    Synth::mixInto(tune, Synth::sequence(bass, Waveform::Triangle, {0.005f, 0.08f, 0.5f, 0.05f}),
                   0.0f, 0.6f);
    // Soft ticks on the off-beats keep it moving.
    Samples tick = Synth::envelope(Synth::lowPass(Synth::noise(0.04f, 1.0f, 5), 6000.0f),
                                   {0.001f, 0.02f, 0.2f, 0.015f});
    // 8 bars of 8 eighths. The last tick starts at 63 x 0.2 = 12.6 s and is 0.04 s long, so it
    // ends before the loop does.
    for (int i = 0; i < 64; ++i) {
        if (i % 2 == 1) {
            Synth::mixInto(tune, tick, static_cast<float>(i) * eighth, 0.08f);
        }
    }
    // Cuts the tune or pads it with silence to 64 eighths, 12.8 s, so that rounding in the parts
    // cannot shift the point where the loop joins.
    tune.resize(static_cast<std::size_t>(Synth::sampleCount(64 * eighth)), 0.0f);
    return Synth::normalized(tune, 0.3f);
}

using Recipe = Samples (*)();

Recipe recipeFor(std::string_view name) {
    // The keys view string literals, which live as long as the program. A new sound needs an entry
    // here before it can be requested.
    static const std::map<std::string_view, Recipe> recipes = {
        {"Coin", coin},       {"Magnet", magnet},       {"Shield", shield},
        {"Slide", slide},     {"Jump", jump},           {"Winner", winner},
        {"Failed", failed},   {"Explosion", explosion}, {"Contact", contact},
        {"Spring", spring},   {"Click", click},         {"Hover", hover},
        {"Refused", refused}, {"MenuMusic", menuMusic}, {"LevelMusic", levelMusic},
    };
    auto it = recipes.find(name);
    return it == recipes.end() ? nullptr : it->second;
}

}  // namespace

// Returns null for a name without a recipe, so callers test the result before playing it.
engine::AudioClipRef SoundBank::get(std::string_view name) {
    static std::mutex mutex;
    // The transparent comparison lets a string_view be looked up without building a string first.
    static std::map<std::string, engine::AudioClipRef, std::less<>> made;
    // Held while a recipe runs too, so two threads asking for the same new clip cannot both make
    // it. The first request for a long tune makes other callers wait until it is done.
    std::lock_guard lock(mutex);
    if (auto it = made.find(name); it != made.end()) {
        return it->second;
    }
    Recipe recipe = recipeFor(name);
    if (recipe == nullptr) {
        // Nothing is stored for an unknown name, so the map holds only clips that were made.
        return nullptr;
    }
    auto clip = Synth::clip(std::string(name), recipe());
    made.emplace(std::string(name), clip);
    return clip;
}

const std::array<std::string_view, 10>& SoundBank::characterClips() {
    // Each name must be spelled as in the recipe table, and the array's size changes with the
    // list.
    static const std::array<std::string_view, 10> names = {
        "Coin",   "Magnet", "Shield",    "Slide",   "Jump",
        "Winner", "Failed", "Explosion", "Contact", "Spring"};
    return names;
}

const std::array<std::string_view, 3>& SoundBank::interfaceClips() {
    static const std::array<std::string_view, 3> names = {"Click", "Hover", "Refused"};
    return names;
}

const std::array<std::string_view, 2>& SoundBank::musicClips() {
    static const std::array<std::string_view, 2> names = {"MenuMusic", "LevelMusic"};
    return names;
}

}  // namespace velmora
