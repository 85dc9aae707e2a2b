/*
 * Turns text notation into timed notes on a Song. Text is cut into words, holds are folded into
 * the step before them, and the steps are placed by adding up their lengths from the start of a
 * bar. Lines spell out their pitches, chords derive them from a root and a pattern, and drums take
 * one fixed frequency and vary the loudness. A token that names no pitch or hit makes no sound but
 * still takes its time, which keeps parts aligned.
 */
#include "sound/tune_writer.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/audio/synth.hpp"
#include "platform/engine/assert.hpp"

namespace velmora {

namespace {

// Notes are held for this share of their steps (the instrument's release follows).
constexpr float kLegato = 0.9f;

// Bar lines part words as spaces do: they are there for the eye.
bool between(char c) {
    return c == '|' || std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The views point into `text`, so its characters must outlive the result; runs of separators give
// no empty words.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && between(text[i])) {
            ++i;
        }
        std::size_t start = i;
        while (i < text.size() && !between(text[i])) {
            ++i;
        }
        if (i > start) {
            out.push_back(text.substr(start, i - start));
        }
    }
    return out;
}

// Semitones above C of a note letter.
int letterPitch(char letter) {
    constexpr std::array<int, 7> pitches = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return upper >= 'A' && upper <= 'G' ? pitches[static_cast<std::size_t>(upper - 'A')] : -1;
}

// The chord tone a pattern token names, in semitones above the root; -1 for none.
int patternTone(std::string_view token, const std::vector<int>& tones) {
    // A chord with too few tones falls back to a major third and a perfect fifth. For Dm (0, 3, 7)
    // "10" gives 3 + 12 = 15.
    const int third = tones.size() > 1 ? tones[1] : 4;
    const int fifth = tones.size() > 2 ? tones[2] : 7;
    if (token == "1")
        return 0;
    if (token == "3")
        return third;
    if (token == "5")
        return fifth;
    if (token == "7")
        return tones.size() > 3 ? tones[3] : 12;
    if (token == "8")
        return 12;
    if (token == "9")
        return 14;
    if (token == "10")
        return third + 12;
    if (token == "12")
        return fifth + 12;
    return -1;
}

// Steps in a stretch of a line: every token but the bar lines.
int stepCount(std::string_view text) {
    return static_cast<int>(words(text).size());
}

}  // namespace

void TuneWriter::checkBars(std::string_view text) const {
    if (text.find('|') == std::string_view::npos) {
        return;
    }
    // A miscounted bar would shift the rest of the part against the others.
    for (std::size_t start = 0; start <= text.size();) {
        // With no bar line left, `find` gives npos and `min` cuts it to the text's end; `start`
        // then lands past it and the loop stops.
        const std::size_t end = std::min(text.find('|', start), text.size());
        const std::string_view bar = text.substr(start, end - start);
        const int count = stepCount(bar);
        // Zero steps are let through, so a bar line may open or close the text.
        ENGINE_ASSERT(count == 0 || count == stepsPerBar_);
        start = end + 1;
    }
}

// `step_` is in seconds: 100 beats a minute with 2 steps a beat gives 60 / 100 / 2 = 0.3, and 4
// beats make a bar of 8 steps.
TuneWriter::TuneWriter(engine::Song& song, float beatsPerMinute, int stepsPerBeat, int beatsPerBar)
    : song_(song),
      step_(60.0 / static_cast<double>(beatsPerMinute) / stepsPerBeat),
      stepsPerBar_(stepsPerBeat * beatsPerBar) {}

int TuneWriter::instrument(const engine::Instrument& instrument) {
    return song_.addInstrument(instrument);
}

int TuneWriter::noteNumber(std::string_view name) {
    if (name.size() < 2) {
        return -1;
    }
    int pitch = letterPitch(name[0]);
    if (pitch < 0) {
        return -1;
    }
    std::size_t i = 1;
    if (name[i] == '#') {
        ++pitch;
        ++i;
    } else if (name[i] == 'b') {
        --pitch;
        ++i;
    }
    // Exactly one digit must end the name, so octaves run from 0 to 9. The length is tested first,
    // which keeps a bare "C#" from being read past its end.
    if (i + 1 != name.size() || std::isdigit(static_cast<unsigned char>(name[i])) == 0) {
        return -1;
    }
    const int octave = name[i] - '0';
    // C4 is 12 * 5 + 0 = 60, and Bb4 is 60 + 11 - 1 = 70.
    return 12 * (octave + 1) + pitch;
}

TuneWriter::Chord TuneWriter::chordNamed(std::string_view name) {
    if (name.empty() || letterPitch(name[0]) < 0) {
        return {};
    }
    int root = letterPitch(name[0]);
    std::size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        root += name[i] == '#' ? 1 : -1;
        ++i;
    }
    const std::string_view quality = name.substr(i);
    struct Quality {
        std::string_view name;
        std::vector<int> tones;
    };
    static const std::array<Quality, 11> qualities = {{
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"dim", {0, 3, 6}},
        {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},
        {"add9", {0, 4, 7, 14}},
    }};
    for (const Quality& q : qualities) {
        if (q.name == quality) {
            // Adding 12 first keeps the remainder from going negative: Cb has root -1 and becomes
            // 11.
            return {(root + 12) % 12, q.tones};
        }
    }
    return {};
}

std::vector<TuneWriter::Step> TuneWriter::steps(std::string_view text) {
    std::vector<Step> out;
    for (std::string_view word : words(text)) {
        // A hold after a rest lengthens the rest. One that opens the text has nothing to extend
        // and becomes a silent step of its own.
        if (word == "-" && !out.empty()) {
            ++out.back().length;
            continue;
        }
        out.push_back({word, 1});
    }
    return out;
}

// Only the sounding time is shortened; callers space the starts by whole steps, so later notes
// don't shift.
void TuneWriter::note(int instrument, double start, int lengthSteps, int midi, float volume) {
    song_.addNote(instrument, start, step_ * lengthSteps * kLegato, engine::Synth::noteHz(midi),
                  volume);
}

void TuneWriter::line(int instrument, int bar, std::string_view text, float volume, int transpose) {
    checkBars(text);
    double at = bar * barSeconds();
    for (const Step& s : steps(text)) {
        const int midi = noteNumber(s.token);
        if (midi >= 0) {
            note(instrument, at, s.length, midi + transpose, volume);
        }
        at += step_ * s.length;
    }
}

void TuneWriter::chords(int instrument, int bar, std::string_view chordNames,
                        std::string_view pattern, int octave, float volume) {
    const std::vector<Step> tones = steps(pattern);
    ENGINE_ASSERT(stepCount(pattern) == stepsPerBar_);
    for (std::string_view word : words(chordNames)) {
        // "C:G": the first chord for the first half of the bar.
        const std::size_t split = word.find(':');
        const Chord first = chordNamed(word.substr(0, split));
        const Chord second =
            split == std::string_view::npos ? first : chordNamed(word.substr(split + 1));
        int stepInBar = 0;
        for (const Step& s : tones) {
            // The step's start decides the half: with 8 steps, 0 to 3 take the first chord and 4
            // to 7 the second. A note held over the middle keeps the chord it began with.
            const Chord& chord = stepInBar < stepsPerBar_ / 2 ? first : second;
            const double at = bar * barSeconds() + stepInBar * step_;
            // For Am in octave 3 this is 12 * 4 + 9 = 57, the A above C3.
            const int base = 12 * (octave + 1) + chord.root;
            if (s.token == "c") {
                for (int tone : chord.tones) {
                    note(instrument, at, s.length, base + tone, volume);
                }
            } else if (const int tone = patternTone(s.token, chord.tones); tone >= 0) {
                note(instrument, at, s.length, base + tone, volume);
            }
            stepInBar += s.length;
        }
        ++bar;
    }
}

void TuneWriter::drums(int instrument, int bar, std::string_view hits, float frequency,
                       float volume) {
    // Hits may span several bars: 12 steps pass in a bar of 6.
    ENGINE_ASSERT(stepCount(hits) % stepsPerBar_ == 0);
    double at = bar * barSeconds();
    for (const Step& s : steps(hits)) {
        const float accent = s.token == "X" ? 1.0f : s.token == "x" ? 0.75f : 0.4f;
        if (s.token == "X" || s.token == "x" || s.token == "o") {
            song_.addNote(instrument, at, step_ * s.length * kLegato, frequency, volume * accent);
        }
        at += step_ * s.length;
    }
}

}  // namespace velmora
