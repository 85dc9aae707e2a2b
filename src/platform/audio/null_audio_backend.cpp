/*
 * Keeps track of playback without making a sound. Starting a main clip stamps it with the
 * real-time clock, and whether it still plays is worked out from that stamp only when asked. So a
 * clip that has run out keeps its entry until its source plays another, stops or is released.
 */
#include "platform/audio/null_audio_backend.hpp"

#include "platform/engine/time.hpp"

namespace engine {

bool NullAudioBackend::sounding(const Playing& p) {
    if (p.loop) {
        return true;
    }
    double elapsed = Time::realtimeSinceStartup() - p.startedAt;
    // The clip is read here, so an entry that does not loop must hold one.
    return elapsed < static_cast<double>(p.clip->lengthSeconds());
}

void NullAudioBackend::playOneShot(AudioSourceId, const AudioClipRef&, float) {}

void NullAudioBackend::playMain(AudioSourceId source, const AudioClipRef& clip, float, bool loop,
                                float) {
    main_[source] = Playing{clip, Time::realtimeSinceStartup(), loop};
}

void NullAudioBackend::stopMain(AudioSourceId source) {
    main_.erase(source);
}

bool NullAudioBackend::isMainPlaying(AudioSourceId source) const {
    auto it = main_.find(source);
    return it != main_.end() && sounding(it->second);
}

void NullAudioBackend::releaseSource(AudioSourceId source) {
    main_.erase(source);
}

void NullAudioBackend::playMusic(const SongRef& song) {
    // A null song counts as stopping the music.
    music_ = song != nullptr;
}

void NullAudioBackend::stopMusic() {
    music_ = false;
}

bool NullAudioBackend::isMusicPlaying() const {
    return music_;
}

void NullAudioBackend::setGains(float, float) {}

}  // namespace engine
