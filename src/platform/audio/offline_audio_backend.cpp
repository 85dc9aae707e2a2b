#include "platform/audio/offline_audio_backend.hpp"

#include <memory>

#include "platform/audio/song_player.hpp"

namespace engine {

void OfflineAudioBackend::playOneShot(AudioSourceId source, const AudioClipRef& clip,
                                      float volume) {
    mixer_.playOneShot(source, clip, volume);
}

void OfflineAudioBackend::playMain(AudioSourceId source, const AudioClipRef& clip, float volume,
                                   bool loop, float musicUnder) {
    mixer_.playMain(source, clip, volume, loop, musicUnder);
}

void OfflineAudioBackend::stopMain(AudioSourceId source) {
    mixer_.stopMain(source);
}

bool OfflineAudioBackend::isMainPlaying(AudioSourceId source) const {
    return mixer_.isMainPlaying(source);
}

void OfflineAudioBackend::releaseSource(AudioSourceId source) {
    mixer_.stopMain(source);
}

void OfflineAudioBackend::playMusic(const SongRef& song) {
    if (song) {
        mixer_.playMusic(std::make_unique<SongPlayer>(song));
    } else {
        mixer_.stopMusic();
    }
}

void OfflineAudioBackend::stopMusic() {
    mixer_.stopMusic();
}

bool OfflineAudioBackend::isMusicPlaying() const {
    return mixer_.isMusicPlaying();
}

void OfflineAudioBackend::setGains(float effects, float music) {
    mixer_.setGains(effects, music);
}

void OfflineAudioBackend::render(std::vector<std::int16_t>& stereo, int frames) {
    if (frames <= 0) {
        return;
    }
    const std::size_t at = stereo.size();
    stereo.resize(at + 2 * static_cast<std::size_t>(frames));
    mixer_.render(stereo.data() + at, frames);
}

}  // namespace engine
