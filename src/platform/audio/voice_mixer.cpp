/*
 * Mixes one-shots, each source's main clip and the music into 16-bit stereo. Play and stop calls
 * only fill voice slots or set fades and targets; render() then works block by block, summing the
 * voices, adding the music, gliding the gains and limiting the result. Stopping a voice marks it
 * as fading, and the counts and queries below skip it from then on, though it is still heard for a
 * moment. Finished voices and tunes keep their objects until a later play call replaces them.
 */
#include "platform/audio/voice_mixer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/synth.hpp"

namespace engine {

namespace {

constexpr float kRate = static_cast<float>(Synth::kSampleRate);
// How fast the buses follow their volumes, and the music goes down under a
// jingle and comes back after it.
const float kGainGlide = 1.0f - std::exp(-1.0f / (0.01f * kRate));
// Each rate is the share of the remaining distance covered per sample: 0.06 s is 2646 samples, so
// after that many the music has gone about 63% of the way down.
const float kUnderDown = 1.0f - std::exp(-1.0f / (0.06f * kRate));
const float kUnderUp = 1.0f - std::exp(-1.0f / (0.5f * kRate));

// Voices step one clip sample per output frame with no resampling, so the rate must match. An
// empty clip would leave a looping voice with nothing to read after its wrap to 0.
bool playable(const AudioClipRef& clip) {
    return clip && !clip->samples.empty() && clip->sampleRate == Synth::kSampleRate;
}

float clamped(float v) {
    // Written so that NaN fails the comparison and becomes 0 as well.
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
}

// One step of a glide towards a target, landing on it once close: a muted
// bus is silent, not nearly so.
float glide(float value, float target, float rate) {
    value += rate * (target - value);
    return std::fabs(target - value) < 1e-5f ? target : value;
}

std::int16_t toPcm(float v) {
    // Clamping first keeps the product within -32767..32767, which always fits 16 bits.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

VoiceMixer::VoiceMixer() = default;

VoiceMixer::Voice& VoiceMixer::freeVoice() {
    for (Voice& v : voices_) {
        if (!v.active) {
            return v;
        }
    }
    // All busy: the voice nearest its end of a fade, else the oldest one-shot.
    Voice* chosen = nullptr;
    // The lowest fade is the least audible to lose. If only main voices that are not fading
    // remain, slot 0 is taken.
    for (Voice& v : voices_) {
        if (v.fadeStep > 0.0f && (chosen == nullptr || v.fade < chosen->fade)) {
            chosen = &v;
        }
    }
    if (chosen != nullptr) {
        return *chosen;
    }
    for (Voice& v : voices_) {
        if (!v.main && (chosen == nullptr || v.order < chosen->order)) {
            chosen = &v;
        }
    }
    return chosen != nullptr ? *chosen : voices_[0];
}

void VoiceMixer::cutShort(Voice& v) {
    if (v.active && v.fadeStep == 0.0f) {
        // 0.012 s is about 529 samples, so the fade drops by roughly 1/529 per sample;
        // renderVoices() frees the slot once it reaches 0.
        v.fadeStep = 1.0f / (kCutSeconds * kRate);
    }
}

void VoiceMixer::keepToCap(const AudioClipRef& clip) {
    const int cap = std::max(clip->maxVoices, 1);
    // Makes room for one more: with a cap of 3 and 3 sounding, one is cut and 2 remain. Main
    // voices count towards the cap but are never cut here, so the loop gives up when only they are
    // left.
    for (int sounding = soundingVoices(clip.get()); sounding >= cap; --sounding) {
        Voice* oldest = nullptr;
        for (Voice& v : voices_) {
            if (v.active && !v.main && v.fadeStep == 0.0f && v.clip == clip &&
                (oldest == nullptr || v.order < oldest->order)) {
                oldest = &v;
            }
        }
        if (oldest == nullptr) {
            return;
        }
        cutShort(*oldest);
    }
}

void VoiceMixer::start(Voice& v, AudioSourceId source, const AudioClipRef& clip, float volume) {
    // The reset drops the slot's previous clip reference here, in a play call, and clears any
    // leftover fade or position.
    v = Voice{};
    v.clip = clip;
    v.active = true;
    v.source = source;
    v.gain = clamped(volume);
    v.order = ++started_;
}

void VoiceMixer::playOneShot(AudioSourceId source, const AudioClipRef& clip, float volume) {
    if (!playable(clip)) {
        return;
    }
    keepToCap(clip);
    start(freeVoice(), source, clip, volume);
}

void VoiceMixer::playMain(AudioSourceId source, const AudioClipRef& clip, float volume, bool loop,
                          float musicUnder) {
    // Stopped before the check, so an unplayable clip still ends the source's current one.
    stopMain(source);
    if (!playable(clip)) {
        return;
    }
    Voice& v = freeVoice();
    start(v, source, clip, volume);
    v.main = true;
    v.loop = loop;
    v.musicUnder = clamped(musicUnder);
}

void VoiceMixer::stopMain(AudioSourceId source) {
    for (Voice& v : voices_) {
        if (v.active && v.main && v.source == source) {
            cutShort(v);
        }
    }
}

bool VoiceMixer::isMainPlaying(AudioSourceId source) const {
    return std::any_of(voices_.begin(), voices_.end(), [source](const Voice& v) {
        return v.active && v.main && v.source == source && v.fadeStep == 0.0f;
    });
}

int VoiceMixer::soundingVoices(const AudioClip* clip) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [clip](const Voice& v) {
        return v.active && v.fadeStep == 0.0f && v.clip.get() == clip;
    }));
}

void VoiceMixer::playMusic(std::unique_ptr<SongPlayer> tune) {
    if (music_ && musicFade_ > 0.0f) {
        // The one before fades out from where it is; one still fading from
        // the change before is let go at once.
        leaving_ = std::move(music_);
        // A tune already stopping goes on from its present level: at 0.4 it continues from 0.4
        // instead of jumping back to full.
        leavingFade_ = musicStopping_ ? musicFade_ : 1.0f;
    }
    music_ = std::move(tune);
    musicStopping_ = false;
    musicFade_ = 1.0f;
}

void VoiceMixer::stopMusic() {
    // Both fade out: the tune playing and any still leaving from a change.
    if (music_) {
        musicStopping_ = true;
    }
}

bool VoiceMixer::isMusicPlaying() const {
    return music_ != nullptr && !musicStopping_;
}

void VoiceMixer::setGains(float effects, float music) {
    effectsTarget_ = clamped(effects);
    musicTarget_ = clamped(music);
    if (!rendering_) {
        // Nothing heard yet: nothing to glide from.
        effectsGain_ = effectsTarget_;
        musicGain_ = musicTarget_;
    }
}

float VoiceMixer::musicUnderNow() const {
    float under = 1.0f;
    for (const Voice& v : voices_) {
        if (v.active && v.main && v.fadeStep == 0.0f) {
            under = std::min(under, v.musicUnder);
        }
    }
    return under;
}

void VoiceMixer::renderVoices(float* effects, int frames) {
    std::fill_n(effects, frames, 0.0f);
    for (Voice& v : voices_) {
        if (!v.active) {
            continue;
        }
        const std::vector<float>& samples = v.clip->samples;
        for (int i = 0; i < frames; ++i) {
            // Checked before each read, so a loop wraps without a gap and a one-shot ends on the
            // frame after its last sample, leaving the rest of the block untouched.
            if (v.position >= samples.size()) {
                if (!v.loop) {
                    v.active = false;
                    break;
                }
                v.position = 0;
            }
            effects[i] += samples[v.position++] * v.gain * v.fade;
            if (v.fadeStep > 0.0f) {
                v.fade -= v.fadeStep;
                if (v.fade <= 0.0f) {
                    v.active = false;
                    break;
                }
            }
        }
    }
}

// Here `frames` must not exceed kBlock, the size of leavingMix_. A full fade takes 0.4 s, or 17640
// samples; a tune at 0 is no longer rendered but stays owned until a later call.
void VoiceMixer::renderMusic(float* music, int frames) {
    std::fill_n(music, frames, 0.0f);
    const float fadeStep = 1.0f / (kMusicFadeSeconds * kRate);
    if (music_ && musicFade_ > 0.0f) {
        music_->render(music, frames);
        if (musicStopping_) {
            for (int i = 0; i < frames; ++i) {
                music[i] *= musicFade_;
                musicFade_ = std::max(0.0f, musicFade_ - fadeStep);
            }
        }
    }
    if (leaving_ && leavingFade_ > 0.0f) {
        leaving_->render(leavingMix_.data(), frames);
        for (int i = 0; i < frames; ++i) {
            music[i] += leavingMix_[static_cast<std::size_t>(i)] * leavingFade_;
            leavingFade_ = std::max(0.0f, leavingFade_ - fadeStep);
        }
    }
}

void VoiceMixer::render(std::int16_t* stereo, int frames) {
    rendering_ = true;
    for (int done = 0; done < frames;) {
        // The scratch buffers hold kBlock frames, so a request for 600 is done as 256, 256 and 88.
        const int n = std::min(frames - done, kBlock);
        renderVoices(effects_.data(), n);
        renderMusic(musicMix_.data(), n);
        // Read after the voices are rendered, so a jingle that ended in this block no longer holds
        // the music down.
        const float underTarget = musicUnderNow();
        for (int i = 0; i < n; ++i) {
            effectsGain_ = glide(effectsGain_, effectsTarget_, kGainGlide);
            musicGain_ = glide(musicGain_, musicTarget_, kGainGlide);
            // With a target of 0.3 and a level of 1 the quick rate applies; on the way back from
            // 0.3 to 1, the slow one.
            under_ = glide(under_, underTarget, underTarget < under_ ? kUnderDown : kUnderUp);
            const auto s = static_cast<std::size_t>(i);
            const float mixed =
                kMasterGain * (effects_[s] * effectsGain_ + musicMix_[s] * musicGain_ * under_);
            stereo_[2 * s] = mixed;
            stereo_[2 * s + 1] = mixed;
        }
        limiter_.process(stereo_.data(), n);
        for (int i = 0; i < 2 * n; ++i) {
            stereo[2 * done + i] = toPcm(stereo_[static_cast<std::size_t>(i)]);
        }
        done += n;
    }
}

}  // namespace engine
