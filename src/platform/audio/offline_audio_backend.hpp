// The game's mix rendered into memory instead of to a sound card, as much
// as is asked for at a time: the same VoiceMixer the card hears, driven by
// the caller's clock, so a headless run can be listened to and measured
// (checks of the mix, recordings of proof runs).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/voice_mixer.hpp"

namespace engine {

class OfflineAudioBackend : public AudioBackend {
  public:
    void playOneShot(AudioSourceId source, const AudioClipRef& clip, float volume) override;
    void playMain(AudioSourceId source, const AudioClipRef& clip, float volume, bool loop,
                  float musicUnder) override;
    void stopMain(AudioSourceId source) override;
    bool isMainPlaying(AudioSourceId source) const override;
    void releaseSource(AudioSourceId source) override;

    void playMusic(const SongRef& song) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;

    void setGains(float effects, float music) override;

    // The next `frames` frames of the mix, appended to `stereo` (interleaved 16-bit).
    void render(std::vector<std::int16_t>& stereo, int frames);

  private:
    VoiceMixer mixer_;
};

}  // namespace engine
