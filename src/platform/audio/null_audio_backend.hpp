// The silent backend of headless runs and tests: it plays nothing and makes
// nothing, but keeps track of what would be sounding, by the real-time
// clock, so a source can tell whether its main clip is still playing.
#pragma once

#include <unordered_map>

#include "platform/audio/audio_backend.hpp"

namespace engine {

class NullAudioBackend : public AudioBackend {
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

  private:
    struct Playing {
        AudioClipRef clip;
        double startedAt = 0.0;
        bool loop = false;
    };
    static bool sounding(const Playing& p);

    std::unordered_map<AudioSourceId, Playing> main_;
    bool music_ = false;
};

}  // namespace engine
