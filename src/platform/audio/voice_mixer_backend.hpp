// What both of the game's mixing backends are: every call of the game's
// sources handed to one VoiceMixer under one lock, and the mix rendered on
// demand (by the sound card's thread, or by a headless caller's clock).
#pragma once

#include <cstdint>
#include <mutex>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/voice_mixer.hpp"

namespace engine {

class VoiceMixerBackend : public AudioBackend {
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

  protected:
    // The next `frames` frames of the mix into `stereo` (interleaved 16-bit).
    void mixInto(std::int16_t* stereo, int frames);

  private:
    // The sound thread renders under it; the game's calls take it briefly.
    mutable std::mutex lock_;
    VoiceMixer mixer_;
};

}  // namespace engine
