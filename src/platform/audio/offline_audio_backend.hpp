// The game's mix rendered into memory instead of to a sound card, as much
// as is asked for at a time: the same VoiceMixer the card hears, driven by
// the caller's clock, so a headless run can be listened to and measured
// (checks of the mix, recordings of proof runs).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/voice_mixer_backend.hpp"

namespace engine {

class OfflineAudioBackend : public VoiceMixerBackend {
  public:
    // The next `frames` frames of the mix, appended to `stereo` (interleaved 16-bit).
    void render(std::vector<std::int16_t>& stereo, int frames);
};

}  // namespace engine
