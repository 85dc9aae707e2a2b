// The game's own mix, as the speakers get it: the sources' clips and the
// music summed in floating point, each bus at its volume, the music lowered
// while a jingle plays, then a master gain that leaves headroom and a soft
// limiter, and last 16-bit stereo. Summing in floating point is the point:
// added up in 16 bits a pile of sounds clips before any limiter sees it.
//
// A clip sounds in at most its `maxVoices` voices at once: a new one cuts the
// oldest short with a quick fade, so a row of candies is a row, not a wall,
// and every sound still starts when it is asked for.
//
// Not thread-safe: a device that renders on a thread of its own holds one
// lock around every call. Only render() runs on the sound thread, and it
// neither allocates nor frees; whatever is let go (a clip whose voice ended,
// a tune that faded out) is freed by a later call from the game's side.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/limiter.hpp"
#include "platform/audio/play_record.hpp"
#include "platform/audio/song_player.hpp"

namespace engine {

class VoiceMixer {
  public:
    static constexpr int kVoices = 64;
    // The fade of a voice cut short, and of a tune that stops.
    static constexpr float kCutSeconds = 0.012f;
    static constexpr float kMusicFadeSeconds = 0.4f;
    // What the sum is scaled by before the limiter: room for a few sounds at
    // once before the limiter has anything to do.
    static constexpr float kMasterGain = 0.9f;

    VoiceMixer();

    void playOneShot(AudioSourceId source, const AudioClipRef& clip, float volume);
    // Replaces the source's main clip (the old one fades out quickly). While
    // it sounds the music is held at `musicUnder` (1: left alone).
    void playMain(AudioSourceId source, const AudioClipRef& clip, float volume, bool loop,
                  float musicUnder);
    void stopMain(AudioSourceId source);
    bool isMainPlaying(AudioSourceId source) const;

    // The tune playing fades out as this one starts.
    void playMusic(std::unique_ptr<SongPlayer> tune);
    void stopMusic();
    bool isMusicPlaying() const;
    const SongPlayer* music() const { return music_.get(); }

    // The buses' volumes (0..1), reached within a few milliseconds by what
    // is sounding now too.
    void setGains(float effects, float music);

    // The next `frames` frames of interleaved 16-bit stereo.
    void render(std::int16_t* stereo, int frames);

    // The voices of a clip sounding and not fading out.
    int soundingVoices(const AudioClip* clip) const;

  private:
    static constexpr int kBlock = 256;

    struct Voice {
        AudioClipRef clip;  // kept until the slot is used again, off the sound thread
        bool active = false;
        bool main = false;
        bool loop = false;
        AudioSourceId source = 0;
        std::size_t position = 0;
        float gain = 1.0f;
        float fade = 1.0f;
        float fadeStep = 0.0f;  // > 0 while it fades out
        float musicUnder = 1.0f;
        std::uint64_t order = 0;  // when it started
    };

    Voice& freeVoice();
    void cutShort(Voice& v);
    void keepToCap(const AudioClipRef& clip);
    void start(Voice& v, AudioSourceId source, const AudioClipRef& clip, float volume);
    void renderVoices(float* effects, int frames);
    void renderMusic(float* music, int frames);
    float musicUnderNow() const;

    std::array<Voice, kVoices> voices_{};
    std::uint64_t started_ = 0;

    std::unique_ptr<SongPlayer> music_;
    std::unique_ptr<SongPlayer> leaving_;  // the tune before, fading out
    float leavingFade_ = 0.0f;
    bool musicStopping_ = false;
    float musicFade_ = 1.0f;

    float effectsTarget_ = 1.0f;
    float musicTarget_ = 1.0f;
    float effectsGain_ = 1.0f;
    float musicGain_ = 1.0f;
    float under_ = 1.0f;
    bool rendering_ = false;  // once it has rendered, volumes glide

    Limiter limiter_;
    std::array<float, kBlock> effects_{};
    std::array<float, kBlock> musicMix_{};
    std::array<float, kBlock> leavingMix_{};
    std::array<float, 2 * kBlock> stereo_{};
};

}  // namespace engine
