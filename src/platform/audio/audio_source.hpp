// A sound source on a scene object. One-shots are mixed over whatever the
// source plays and may overlap; the main clip is the source's own, and
// playing it again restarts it (one-shots already sounding go on). Like any
// component it plays only while enabled and its object is active; disabling
// it stops its main clip, one-shots ring out.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/play_record.hpp"
#include "platform/engine/component.hpp"

namespace engine {

class AudioSource : public Component {
  public:
    AudioSource();
    explicit AudioSource(AudioClipRef clip);
    ~AudioSource() override;

    // 0..1; applies to the sounds started after a change.
    float volume = 1.0f;
    // The main clip repeats until stopped.
    bool loop = false;
    // While the main clip sounds, the music is held at this gain (0..1; 1
    // leaves it alone), so a jingle stands clear of any tune.
    float musicUnder = 1.0f;

    void playOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);

    // A different clip stops the one playing.
    void setClip(AudioClipRef clip);
    AudioClipRef clip() const { return clip_; }
    // Starts the main clip from its beginning, replacing what it played.
    void play();
    void stop();
    // The main clip is sounding.
    bool isPlaying() const;

    AudioSourceId id() const { return id_; }

    void onDisable() override;
    void onDestroy() override;

  private:
    bool canPlay() const;

    AudioSourceId id_;
    AudioClipRef clip_;
};

}  // namespace engine
