/*
 * Gates and scales a scene object's sounds before passing them to AudioDevice under an id taken at
 * construction. Starting a sound needs a clip and an active, enabled, undestroyed component, while
 * stopping and releasing are unconditional.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <utility>

#include "platform/audio/audio_device.hpp"

namespace engine {

namespace {

float clampVolume(float v) {
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
}

}  // namespace

AudioSource::AudioSource() : id_(AudioDevice::newSourceId()) {}

AudioSource::AudioSource(AudioClipRef clip) : AudioSource() {
    clip_ = std::move(clip);
}

AudioSource::~AudioSource() {
    AudioDevice::releaseSource(id_);
}

bool AudioSource::canPlay() const {
    return isActiveAndEnabled() && !destroyed();
}

void AudioSource::playOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!clip || !canPlay()) {
        return;
    }
    // The product is clamped, not its factors: 0.8 scaled by 1.5 gives 1.2 and plays at 1.
    AudioDevice::playOneShot(id_, clip, clampVolume(volume * volumeScale));
}

void AudioSource::setClip(AudioClipRef clip) {
    if (clip == clip_) {
        return;
    }
    // Stops the old clip first, since the device knows it only by this source's id.
    stop();
    clip_ = std::move(clip);
}

void AudioSource::play() {
    if (!clip_ || !canPlay()) {
        return;
    }
    AudioDevice::playMain(id_, clip_, clampVolume(volume), loop, clampVolume(musicUnder));
}

void AudioSource::stop() {
    AudioDevice::stopMain(id_);
}

bool AudioSource::isPlaying() const {
    return AudioDevice::isMainPlaying(id_);
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    // The destructor releases the same id again, so releasing must tolerate a repeat.
    AudioDevice::releaseSource(id_);
}

}  // namespace engine
