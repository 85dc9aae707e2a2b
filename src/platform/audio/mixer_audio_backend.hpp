// The SDL2_mixer backend: 44100 Hz stereo, clips converted to mixer chunks
// once and cached, a channel for the music, a dedicated channel per source
// for its main clip and a free channel for every one-shot. SDL stays inside
// the .cpp file.
#pragma once

#include <memory>

#include "platform/audio/audio_backend.hpp"

namespace engine {

class MixerAudioBackend : public AudioBackend {
  public:
    // Opens the device, falling back to SDL's dummy driver when there is no
    // sound card; empty when neither opens.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void playOneShot(AudioSourceId source, const AudioClipRef& clip, float volume) override;
    void playMain(AudioSourceId source, const AudioClipRef& clip, float volume, bool loop) override;
    void stopMain(AudioSourceId source) override;
    bool isMainPlaying(AudioSourceId source) const override;
    void releaseSource(AudioSourceId source) override;

    void playMusic(const AudioClipRef& clip, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;

    void setGains(float effects, float music) override;

  private:
    struct Impl;
    explicit MixerAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
