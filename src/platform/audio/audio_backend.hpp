// What an audio device backend must provide. Private to the audio folder:
// the game talks to AudioDevice, which owns one backend at a time.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/play_record.hpp"
#include "platform/audio/song.hpp"

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual void playOneShot(AudioSourceId source, const AudioClipRef& clip, float volume) = 0;
    // While the main clip sounds, the music is held at `musicUnder`.
    virtual void playMain(AudioSourceId source, const AudioClipRef& clip, float volume, bool loop,
                          float musicUnder) = 0;
    virtual void stopMain(AudioSourceId source) = 0;
    virtual bool isMainPlaying(AudioSourceId source) const = 0;
    // The source is gone: its main clip stops and its resources are freed.
    virtual void releaseSource(AudioSourceId source) = 0;

    // Tunes loop until stopped; a new one takes over from the one playing.
    virtual void playMusic(const SongRef& song) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;

    // Master gains (volume, or 0 when muted), applied to what plays now too.
    virtual void setGains(float effects, float music) = 0;
};

}  // namespace engine
