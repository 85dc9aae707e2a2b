/*
 * Plays clips through one audio source on the same object, looked up once and then reused; both
 * ways of playing do nothing when the source or the clip is missing.
 */
#include "player/audio_manager.hpp"

#include "platform/engine/game_object.hpp"

namespace velmora {

void AudioManager::start() {
    myAudioSource = getComponent<engine::AudioSource>();
}

engine::AudioSource* AudioManager::source() {
    // A sound asked for before the first frame still finds the source.
    if (!myAudioSource) {
        // A failed lookup leaves the reference empty, so the next request searches again.
        myAudioSource = getComponent<engine::AudioSource>();
    }
    return myAudioSource.get();
}

void AudioManager::playOneShot(const engine::AudioClipRef& clip) {
    engine::AudioSource* src = source();
    if (src == nullptr || !clip) {
        return;
    }
    src->playOneShot(clip);
}

void AudioManager::playMain(const engine::AudioClipRef& clip) {
    engine::AudioSource* src = source();
    if (src == nullptr || !clip) {
        return;
    }
    src->setClip(clip);
    src->play();
}

}  // namespace velmora
