/*
 * Puts one mutex around each call into the mixer, so game calls and rendering never touch its
 * voices or tunes at the same time. The game's calls change what is to sound, and mixInto()
 * renders it while holding the same lock, so a change takes effect between two renders.
 */
#include "platform/audio/voice_mixer_backend.hpp"

#include <memory>

#include "platform/audio/song_player.hpp"

namespace engine {

void VoiceMixerBackend::playOneShot(AudioSourceId source, const AudioClipRef& clip, float volume) {
    std::lock_guard guard(lock_);
    mixer_.playOneShot(source, clip, volume);
}

void VoiceMixerBackend::playMain(AudioSourceId source, const AudioClipRef& clip, float volume,
                                 bool loop, float musicUnder) {
    std::lock_guard guard(lock_);
    mixer_.playMain(source, clip, volume, loop, musicUnder);
}

void VoiceMixerBackend::stopMain(AudioSourceId source) {
    std::lock_guard guard(lock_);
    mixer_.stopMain(source);
}

bool VoiceMixerBackend::isMainPlaying(AudioSourceId source) const {
    std::lock_guard guard(lock_);
    return mixer_.isMainPlaying(source);
}

void VoiceMixerBackend::releaseSource(AudioSourceId source) {
    // Takes no lock of its own: stopMain() locks, and std::mutex must not be locked twice by one
    // thread. One-shots of the source play on to their end.
    stopMain(source);
}

void VoiceMixerBackend::playMusic(const SongRef& song) {
    // Made before the lock: the sound thread need not wait for it.
    auto tune = song ? std::make_unique<SongPlayer>(song) : nullptr;
    std::lock_guard guard(lock_);
    // A null song means no music, so it fades out the current tune.
    if (tune) {
        mixer_.playMusic(std::move(tune));
    } else {
        mixer_.stopMusic();
    }
}

void VoiceMixerBackend::stopMusic() {
    std::lock_guard guard(lock_);
    mixer_.stopMusic();
}

bool VoiceMixerBackend::isMusicPlaying() const {
    std::lock_guard guard(lock_);
    return mixer_.isMusicPlaying();
}

void VoiceMixerBackend::setGains(float effects, float music) {
    std::lock_guard guard(lock_);
    mixer_.setGains(effects, music);
}

void VoiceMixerBackend::mixInto(std::int16_t* stereo, int frames) {
    std::lock_guard guard(lock_);
    mixer_.render(stereo, frames);
}

}  // namespace engine
