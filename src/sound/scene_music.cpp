/*
 * Gives the audio device the tune's clip on awake, or stops the music when there is none.
 */
#include "sound/scene_music.hpp"

#include "platform/audio/audio_device.hpp"
#include "sound/sound_bank.hpp"

namespace velmora {

void SceneMusic::awake() {
    if (engine::AudioClipRef clip = SoundBank::get(tune)) {
        engine::AudioDevice::playMusic(clip, true);
    } else {
        engine::AudioDevice::stopMusic();
    }
}

}  // namespace velmora
