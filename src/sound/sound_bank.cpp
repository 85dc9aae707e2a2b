#include "sound/sound_bank.hpp"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/synth.hpp"
#include "sound/tunes.hpp"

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
    A2 = 45, C3 = 48, G3 = 55,
    B3 = 59, C4 = 60, Eb4 = 63, G4 = 67,
    C5 = 72, E5 = 76, G5 = 79, B5 = 83,
    C6 = 84, E6 = 88,
};
// clang-format on

// The character's sounds peak at this (a stomp a little higher), the tunes
// a good 6 dB lower, so the effects stand out over any music; the mix's
// headroom takes several at once.
constexpr float kEffectPeak = 0.65f;

// A square softened by a low-pass: the bright, round voice of the candy sounds.
Samples candyTone(int note, float seconds, const Envelope& env) {
    // Only the square is filtered, since its high overtones are the harsh part; the sine below is
    // added at twice its level to carry the pitch.
    Samples square = Synth::lowPass(Synth::tone(Waveform::Square, hz(note), seconds), 3500.0f);
    Samples sine = Synth::tone(Waveform::Sine, hz(note), seconds);
    return Synth::envelope(Synth::mix({Synth::scaled(square, 0.5f), sine}), env);
}

Samples coin() {
    Samples first = candyTone(B5, 0.07f, {0.002f, 0.02f, 0.8f, 0.01f});
    Samples second = candyTone(E6, 0.23f, {0.002f, 0.06f, 0.55f, 0.12f});
    return Synth::normalized(Synth::concat({first, second}), kEffectPeak);
}

Samples jump() {
    Samples body = Synth::mix(
        {Synth::scaled(
             Synth::lowPass(Synth::sweep(Waveform::Square, 260.0f, 700.0f, 0.22f), 3500.0f), 0.5f),
         Synth::sweep(Waveform::Sine, 260.0f, 700.0f, 0.22f)});
    return Synth::normalized(Synth::envelope(body, {0.004f, 0.08f, 0.6f, 0.08f}), kEffectPeak);
}

Samples spring() {
    Samples body = Synth::mix(
        {Synth::vibrato(Waveform::Sine, 300.0f, 90.0f, 16.0f, 0.55f),
         Synth::scaled(Synth::vibrato(Waveform::Triangle, 150.0f, 45.0f, 16.0f, 0.55f), 0.5f)});
    return Synth::normalized(Synth::envelope(body, {0.003f, 0.1f, 0.7f, 0.35f}), kEffectPeak);
}

Samples magnet() {
    Samples hum = Synth::lowPass(Synth::sweep(Waveform::Saw, 110.0f, 440.0f, 0.7f), 1800.0f);
    Samples ring = Synth::vibrato(Waveform::Sine, 660.0f, 40.0f, 11.0f, 0.7f);
    Samples body = Synth::mix({Synth::scaled(hum, 0.6f), Synth::scaled(ring, 0.5f)});
    return Synth::normalized(Synth::envelope(body, {0.05f, 0.1f, 0.8f, 0.3f}), kEffectPeak);
}

// Bell-like notes rising over each other, with a faint shimmer on top.
Samples shield() {
    Samples out;
    const int notes[] = {C5, E5, G5, C6, E6};
    float at = 0.0f;
    for (int note : notes) {
        Samples bell =
            Synth::mix({Synth::tone(Waveform::Triangle, hz(note), 0.4f),
                        Synth::scaled(Synth::tone(Waveform::Sine, hz(note) * 2.0f, 0.4f), 0.3f)});
        Synth::mixInto(out, Synth::envelope(bell, {0.002f, 0.15f, 0.3f, 0.2f}), at);
        at += 0.08f;
    }
    Samples shimmer = Synth::envelope(Synth::vibrato(Waveform::Sine, 2093.0f, 30.0f, 9.0f, 0.72f),
                                      {0.1f, 0.2f, 0.5f, 0.3f});
    Synth::mixInto(out, shimmer, 0.0f, 0.12f);
    return Synth::normalized(out, kEffectPeak);
}

// A soft whoosh of filtered noise over a falling whistle.
Samples slide() {
    Samples hiss = Synth::lowPass(Synth::lowPass(Synth::noise(0.45f, 1.0f, 7), 1400.0f), 1400.0f);
    Samples whistle = Synth::scaled(Synth::sweep(Waveform::Sine, 520.0f, 260.0f, 0.45f), 0.25f);
    Samples body = Synth::mix({Synth::normalized(hiss, 1.0f), whistle});
    return Synth::normalized(Synth::envelope(body, {0.06f, 0.1f, 0.8f, 0.22f}), kEffectPeak);
}

// A round "bonk": a falling triangle with a tiny click at the start.
Samples contact() {
    Samples bonk = Synth::envelope(Synth::sweep(Waveform::Triangle, 540.0f, 110.0f, 0.35f),
                                   {0.002f, 0.12f, 0.4f, 0.15f});
    Samples click = Synth::envelope(Synth::lowPass(Synth::noise(0.025f, 1.0f, 11), 3000.0f),
                                    {0.001f, 0.01f, 0.3f, 0.01f});
    Synth::mixInto(bonk, click, 0.0f, 0.5f);
    return Synth::normalized(bonk, kEffectPeak);
}

// A puffy pop: dark noise over a falling thump, no harsh crackle.
Samples explosion() {
    const Envelope env{0.003f, 0.25f, 0.35f, 0.5f};
    Samples puff = Synth::lowPass(Synth::lowPass(Synth::noise(0.9f, 1.0f, 3), 900.0f), 900.0f);
    Samples thump = Synth::sweep(Waveform::Sine, 180.0f, 40.0f, 0.9f);
    Samples body = Synth::mix({Synth::normalized(puff, 1.0f), Synth::scaled(thump, 0.8f)});
    return Synth::normalized(Synth::envelope(body, env), kEffectPeak * 1.1f);
}

// A short fanfare: a quick run up to a held major chord with a bell on
// top, bright and clear of any tune (the music steps back while it plays).
Samples winner() {
    const Envelope lead{0.004f, 0.05f, 0.75f, 0.06f};
    std::vector<Note> run = {{hz(G4), 0.09f}, {hz(C5), 0.09f}, {hz(E5), 0.09f},
                             {hz(G5), 0.18f}, {hz(E5), 0.09f}, {hz(G5), 0.09f}};
    Samples tune = Synth::mix(
        {Synth::scaled(Synth::lowPass(Synth::sequence(run, Waveform::Square, lead), 3200.0f),
                       0.45f),
         Synth::sequence(run, Waveform::Triangle, lead)});
    // The held chord, C major spread wide, and a bell an octave over it.
    Samples chord;
    for (int note : {C5, E5, G5, C6}) {
        Samples voice = Synth::mix(
            {Synth::tone(Waveform::Triangle, hz(note), 0.85f),
             Synth::scaled(Synth::lowPass(Synth::tone(Waveform::Square, hz(note), 0.85f), 2500.0f),
                           0.25f)});
        Synth::mixInto(chord, voice, 0.0f, note == C6 ? 0.6f : 0.4f);
    }
    Synth::mixInto(tune, Synth::envelope(chord, {0.006f, 0.15f, 0.6f, 0.45f}), 0.63f);
    Samples bellTone =
        Synth::mix({Synth::tone(Waveform::Sine, hz(C6 + 12), 0.7f),
                    Synth::scaled(Synth::tone(Waveform::Sine, hz(C6 + 12) * 3.01f, 0.7f), 0.2f)});
    Synth::mixInto(tune, Synth::envelope(bellTone, {0.002f, 0.5f, 0.0f, 0.2f}), 0.63f, 0.3f);
    std::vector<Note> bass = {{hz(C3), 0.36f}, {hz(G3), 0.27f}, {hz(C3), 0.85f}};
    Synth::mixInto(tune, Synth::sequence(bass, Waveform::Sine, {0.005f, 0.1f, 0.6f, 0.3f}), 0.0f,
                   0.6f);
    return Synth::normalized(tune, kEffectPeak);
}

// A lost run: three soft steps down a minor chord and a low note that sags,
// clear but kind; over any tune, which steps back while it plays.
Samples failed() {
    const Envelope step{0.012f, 0.08f, 0.7f, 0.09f};
    std::vector<Note> steps = {{hz(G4), 0.26f}, {hz(Eb4), 0.26f}, {hz(C4), 0.26f}};
    Samples tune = Synth::mix(
        {Synth::sequence(steps, Waveform::Triangle, step),
         Synth::scaled(Synth::lowPass(Synth::sequence(steps, Waveform::Saw, step), 1400.0f),
                       0.45f)});
    Samples last = Synth::mix(
        {Synth::sweep(Waveform::Triangle, hz(B3), hz(B3) * 0.94f, 0.7f),
         Synth::scaled(
             Synth::lowPass(Synth::sweep(Waveform::Saw, hz(B3), hz(B3) * 0.94f, 0.7f), 1100.0f),
             0.45f)});
    Synth::mixInto(tune, Synth::envelope(last, {0.015f, 0.1f, 0.75f, 0.4f}), 0.78f);
    std::vector<Note> bass = {{hz(C3), 0.78f}, {hz(G3 - 12), 0.7f}};
    Synth::mixInto(tune, Synth::sequence(bass, Waveform::Sine, {0.01f, 0.15f, 0.6f, 0.35f}), 0.0f,
                   0.5f);
    return Synth::normalized(tune, kEffectPeak);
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

// A clip's samples and how many of it may sound at once.
struct Made {
    Samples samples;
    int voices = engine::AudioClip::kDefaultVoices;
};
using Recipe = Made (*)();

template <Samples (*make)(), int voices = engine::AudioClip::kDefaultVoices>
Made recipe() {
    return {make(), voices};
}

Recipe recipeFor(std::string_view name) {
    // A row of candies rings as three coins at most; a stomp or a spring
    // twice; the interface's ticks twice.
    static const std::map<std::string_view, Recipe> recipes = {
        {"Coin", recipe<coin, 3>},       {"Magnet", recipe<magnet>},
        {"Shield", recipe<shield>},      {"Slide", recipe<slide, 2>},
        {"Jump", recipe<jump, 2>},       {"Winner", recipe<winner, 1>},
        {"Failed", recipe<failed, 1>},   {"Explosion", recipe<explosion, 2>},
        {"Contact", recipe<contact, 2>}, {"Spring", recipe<spring, 2>},
        {"Click", recipe<click, 2>},     {"Hover", recipe<hover, 2>},
        {"Refused", recipe<refused, 2>},
    };
    auto it = recipes.find(name);
    return it == recipes.end() ? nullptr : it->second;
}

using TuneRecipe = engine::SongRef (*)();

TuneRecipe tuneRecipeFor(std::string_view name) {
    static const std::map<std::string_view, TuneRecipe> recipes = {
        {"MenuMusic", tunes::menu},   {"MeadowMusic", tunes::meadow},
        {"ShoreMusic", tunes::shore}, {"CliffsMusic", tunes::cliffs},
        {"CavesMusic", tunes::caves}, {"CastleMusic", tunes::castle},
    };
    auto it = recipes.find(name);
    return it == recipes.end() ? nullptr : it->second;
}

// Made the first time it is asked for and kept: `make` gives it by name,
// empty for a name it does not know.
template <class Made, class Make>
Made kept(std::string_view name, Make make) {
    static std::mutex mutex;
    static std::map<std::string, Made, std::less<>> made;
    std::lock_guard lock(mutex);
    if (auto it = made.find(name); it != made.end()) {
        return it->second;
    }
    Made thing = make(name);
    if (thing) {
        made.emplace(std::string(name), thing);
    }
    return thing;
}

}  // namespace

engine::AudioClipRef SoundBank::get(std::string_view name) {
    return kept<engine::AudioClipRef>(name, [](std::string_view n) -> engine::AudioClipRef {
        Recipe recipe = recipeFor(n);
        if (recipe == nullptr) {
            return nullptr;
        }
        Made sound = recipe();
        return Synth::clip(std::string(n), std::move(sound.samples), sound.voices);
    });
}

engine::SongRef SoundBank::tune(std::string_view name) {
    return kept<engine::SongRef>(name, [](std::string_view n) -> engine::SongRef {
        TuneRecipe recipe = tuneRecipeFor(n);
        return recipe != nullptr ? recipe() : nullptr;
    });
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

const std::array<std::string_view, 6>& SoundBank::tunes() {
    static const std::array<std::string_view, 6> names = {
        "MenuMusic", "MeadowMusic", "ShoreMusic", "CliffsMusic", "CavesMusic", "CastleMusic"};
    return names;
}

}  // namespace velmora
