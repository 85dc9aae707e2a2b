// The sound card's backend: SDL2_mixer opens the device (44100 Hz 16-bit
// stereo, converted by SDL for whatever the card or the browser runs at) and
// hands every buffer to the game's own mix (VoiceMixer) through its post-mix
// hook. The sound thread renders while the game's calls wait on one lock.
// SDL stays inside the .cpp file.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/voice_mixer_backend.hpp"

namespace engine {

class MixerAudioBackend : public VoiceMixerBackend {
  public:
    // Opens the device, falling back to SDL's dummy driver when there is no
    // sound card; empty when neither opens.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  private:
    static void mix(void* self, std::uint8_t* stream, int bytes);

    struct Impl;
    explicit MixerAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
