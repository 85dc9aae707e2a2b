#include "sound/interface_sounds.hpp"

#include "platform/audio/audio_device.hpp"
#include "platform/ui/button.hpp"
#include "sound/sound_bank.hpp"

namespace velmora {

namespace {
void play(const char* clip, float volume) {
    // One source for the whole interface: its sounds outlive every scene.
    static const engine::AudioSourceId source = engine::AudioDevice::newSourceId();
    if (engine::AudioClipRef sound = SoundBank::get(clip)) {
        engine::AudioDevice::playOneShot(source, sound, volume);
    }
}
}  // namespace

void installInterfaceSounds() {
    engine::Button::setClickHook([] { play("Click", 0.8f); });
    engine::Button::setHoverHook([] { play("Hover", 0.4f); });
    engine::Button::setRefuseHook([] { play("Refused", 0.7f); });
}

}  // namespace velmora
