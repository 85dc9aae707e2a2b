// The sound card's backend: SDL2_mixer opens the device (44100 Hz 16-bit
// stereo, converted by SDL for whatever the card or the browser runs at) and
// hands every buffer to the game's own mix (VoiceMixer) through its post-mix
// hook. The sound thread renders while the game's calls wait on one lock.
// SDL stays inside the .cpp file.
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
    void playMain(AudioSourceId source, const AudioClipRef& clip, float volume, bool loop,
                  float musicUnder) override;
    void stopMain(AudioSourceId source) override;
    bool isMainPlaying(AudioSourceId source) const override;
    void releaseSource(AudioSourceId source) override;

    void playMusic(const SongRef& song) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;

    void setGains(float effects, float music) override;

  private:
    struct Impl;
    explicit MixerAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
