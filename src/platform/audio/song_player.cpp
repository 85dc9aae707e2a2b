/*
 * Renders a song in short runs, each ending where the next note starts, where the loop ends or
 * where the block buffers are full. In each run the due notes become voices, the voices add
 * themselves to a dry and a send buffer, finished voices are dropped, and the echo stage writes
 * the output. Voices, the echo line and the place in the loop carry over from one call to the
 * next, and the live voices always fill the first `count_` slots.
 */
#include "platform/audio/song_player.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kRate = static_cast<float>(Synth::kSampleRate);
// The shortest release: a note cut in one sample would click.
constexpr float kMinimumRelease = 0.003f * kRate;

// The share of the gap to its input that a one-pole filter closes each sample. With no cutoff it
// is 1, so the output equals the input and the filter drops out.
float lowPassCoefficient(float cutoffHz) {
    if (!(cutoffHz > 0.0f)) {
        return 1.0f;
    }
    return 1.0f - std::exp(-static_cast<float>(detail::kTwoPi) * cutoffHz / kRate);
}

}  // namespace

SongPlayer::SongPlayer(SongRef song) : song_(std::move(song)) {
    const Echo& echo = song_->echo();
    if (echo.seconds > 0.0f) {
        // The line's length is the echo's delay in samples, at least one; with no echo it stays
        // empty, which is what mixEcho tests.
        echoLine_.assign(static_cast<std::size_t>(std::max(1.0f, echo.seconds * kRate)), 0.0f);
        echoCoefficient_ = lowPassCoefficient(echo.lowPassHz);
    }
}

void SongPlayer::render(float* out, int frames) {
    const auto& notes = song_->notes();
    const std::int64_t length = song_->lengthSamples();
    int done = 0;
    while (done < frames) {
        startDueNotes();
        // Up to the next note's start or the loop's end, so notes begin on
        // their own sample whatever the block size.
        const std::int64_t until = next_ < notes.size() ? notes[next_].start : length;
        // Always at least 1, or the loop would stall: startDueNotes has passed every note at this
        // position, so the next start lies ahead, and the position is below the loop's length.
        const int n =
            static_cast<int>(std::min<std::int64_t>({frames - done, kBlock, until - position_}));
        std::fill_n(dry_.begin(), n, 0.0f);
        std::fill_n(send_.begin(), n, 0.0f);
        for (int v = 0; v < count_; ++v) {
            renderVoice(voices_[static_cast<std::size_t>(v)], n);
        }
        endFinishedVoices();
        mixEcho(out + done, n);
        done += n;
        position_ += n;
        if (position_ >= length) {
            // Round the circle: what still rings goes on over the start.
            position_ = 0;
            // The notes begin again from the first, while the voices are left alone.
            next_ = 0;
        }
    }
}

void SongPlayer::startDueNotes() {
    const auto& notes = song_->notes();
    // Testing for equality is enough because the notes are sorted and render never steps over a
    // start.
    while (next_ < notes.size() && notes[next_].start == position_) {
        startNote(notes[next_]);
        ++next_;
    }
}

// Turns a note into a voice, with its times in samples and its frequencies in cycles a sample, so
// that renderVoice has little left to work out.
void SongPlayer::startNote(const SongNote& note) {
    if (count_ == kMaxVoices) {
        // Full: the oldest note gives way.
        auto oldest =
            std::max_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.age < b.age; });
        *oldest = voices_[static_cast<std::size_t>(--count_)];
    }
    const Instrument& ins = song_->instruments()[note.instrument];
    Voice& v = voices_[static_cast<std::size_t>(count_++)];
    v = Voice{};
    // Points into the song, which `song_` keeps alive as long as the player.
    v.instrument = &ins;
    v.step = static_cast<double>(note.frequency) / Synth::kSampleRate;
    v.vibratoStep = static_cast<double>(ins.vibratoRate) / Synth::kSampleRate;
    v.volume = note.volume * ins.level;
    v.held = note.held;
    // At least one sample each, since envelope divides by them.
    v.attack = std::max(1.0f, ins.envelope.attack * kRate);
    v.decay = std::max(1.0f, ins.envelope.decay * kRate);
    v.sustain = std::clamp(ins.envelope.sustain, 0.0f, 1.0f);
    v.release = std::max(kMinimumRelease, ins.envelope.release * kRate);
    v.end = v.held + static_cast<std::int64_t>(v.release);
    v.lowPassCoefficient = lowPassCoefficient(ins.lowPassHz);
    v.drop = ins.pitchDrop;
    // The drop shrinks by this factor each sample and is down to about 37% after
    // `pitchDropSeconds`. At 0 it bends the first sample only.
    v.dropFall =
        ins.pitchDropSeconds > 0.0f ? std::exp(-1.0f / (ins.pitchDropSeconds * kRate)) : 0.0f;
    v.noise = detail::NoiseSource(note.seed);
}

// While the note is held, each call stores the level reached. The release fades from that stored
// level, so a note let go in mid-attack does not jump. With 5000 samples held and a release of
// 1000, age 5250 gives 0.75 of it.
float SongPlayer::envelope(Voice& v) const {
    const float age = static_cast<float>(v.age);
    if (v.age < v.held) {
        if (age < v.attack) {
            v.level = age / v.attack;
        } else if (age < v.attack + v.decay) {
            v.level = 1.0f - (1.0f - v.sustain) * (age - v.attack) / v.decay;
        } else {
            v.level = v.sustain;
        }
        return v.level;
    }
    return v.level * std::max(0.0f, 1.0f - (age - static_cast<float>(v.held)) / v.release);
}

void SongPlayer::renderVoice(Voice& v, int frames) {
    const Instrument& ins = *v.instrument;
    const bool vibrato = ins.vibratoDepth > 0.0f;
    const bool layered = ins.layerLevel > 0.0f;
    for (int i = 0; i < frames && v.age < v.end; ++i, ++v.age) {
        double step = v.step;
        if (vibrato) {
            // Swings the step around the note's pitch: a depth of 0.006 moves it by at most 0.6%
            // either way.
            step *= 1.0 + ins.vibratoDepth * std::sin(detail::kTwoPi * v.vibratoPhase);
            v.vibratoPhase += v.vibratoStep;
            v.vibratoPhase -= std::floor(v.vibratoPhase);
        }
        // Once the drop is too small to hear, the costly power is skipped.
        if (std::fabs(v.drop) > 1e-4f) {
            step *= std::exp2(static_cast<double>(v.drop));
            v.drop *= v.dropFall;
        }
        // Half a cycle a sample is the highest pitch the sample rate can carry.
        step = std::min(step, 0.5);
        double sample = detail::waveSample(ins.wave, v.phase, step, v.noise);
        v.phase += step;
        v.phase -= std::floor(v.phase);
        if (layered) {
            // Taken from the bent step, so the second oscillator follows the vibrato and the drop.
            const double layerStep = std::min(step * ins.layerRatio, 0.5);
            sample +=
                ins.layerLevel * detail::waveSample(ins.layer, v.layerPhase, layerStep, v.noise);
            v.layerPhase += layerStep;
            v.layerPhase -= std::floor(v.layerPhase);
        }
        const float voiced = static_cast<float>(sample) * envelope(v) * v.volume;
        // The filter comes after the envelope, so it also softens the attack and the release.
        v.lowPass += v.lowPassCoefficient * (voiced - v.lowPass);
        dry_[static_cast<std::size_t>(i)] += v.lowPass;
        send_[static_cast<std::size_t>(i)] += v.lowPass * ins.echo;
    }
}

void SongPlayer::endFinishedVoices() {
    for (int v = 0; v < count_;) {
        if (voices_[static_cast<std::size_t>(v)].age >= voices_[static_cast<std::size_t>(v)].end) {
            // The last voice fills the gap, and `v` stays put so that the moved voice is checked
            // too.
            voices_[static_cast<std::size_t>(v)] = voices_[static_cast<std::size_t>(--count_)];
        } else {
            ++v;
        }
    }
}

// Each slot is read before it is written, so what is sent now comes back one full line later. The
// low-pass sits only in the feedback: the first repeat comes back as it was sent, and each later
// one is darker and scaled by `feedback`.
void SongPlayer::mixEcho(float* out, int frames) {
    const float level = song_->level();
    if (echoLine_.empty()) {
        for (int i = 0; i < frames; ++i) {
            out[i] = dry_[static_cast<std::size_t>(i)] * level;
        }
        return;
    }
    const Echo& echo = song_->echo();
    for (int i = 0; i < frames; ++i) {
        const float repeat = echoLine_[echoAt_];
        echoLowPass_ += echoCoefficient_ * (repeat - echoLowPass_);
        out[i] = (dry_[static_cast<std::size_t>(i)] + echo.level * repeat) * level;
        echoLine_[echoAt_] = send_[static_cast<std::size_t>(i)] + echo.feedback * echoLowPass_;
        echoAt_ = echoAt_ + 1 == echoLine_.size() ? 0 : echoAt_ + 1;
    }
}

}  // namespace engine
