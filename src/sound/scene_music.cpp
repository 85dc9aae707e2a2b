/*
 * Looks the tune up by name on waking; an unknown name stops whatever music was playing.
 */
#include "sound/scene_music.hpp"

#include "platform/audio/audio_device.hpp"
#include "sound/sound_bank.hpp"

namespace velmora {

void SceneMusic::awake() {
    if (engine::SongRef song = SoundBank::tune(tune)) {
        engine::AudioDevice::playMusic(song);
    } else {
        engine::AudioDevice::stopMusic();
    }
}

}  // namespace velmora
