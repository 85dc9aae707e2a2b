// The process-wide sound output. Sources, music and the options panel go
// through it; underneath is one backend at a time: the null backend (the
// default: headless runs and tests), which plays and makes nothing, the
// sound card (SDL2_mixer), or the same mix rendered into memory for checks.
// Every sound started is kept in a history, so a run can be checked for the
// sounds it made.
//
// Call shutdown() before the process ends when the mixer was in use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/play_record.hpp"
#include "platform/audio/song.hpp"

namespace engine {

class AudioDevice {
  public:
    // --- the backend ---
    // Always succeeds; closes the mixer when it was open.
    static bool useNull();
    // Opens the sound device at 44100 Hz stereo; on a machine without a sound
    // card it falls back to SDL's dummy driver. False (and the null backend
    // stays) when even that fails.
    static bool useMixer();
    static bool usingMixer();
    // The mix rendered into memory, only as far as renderOffline asks: the
    // caller's clock drives it (a headless run renders a frame's worth after
    // every frame).
    static void useOffline();
    static bool usingOffline();
    // Appends the next `frames` frames of 16-bit stereo at 44100 Hz; nothing
    // unless the offline mix is in use.
    static void renderOffline(std::vector<std::int16_t>& stereo, int frames);
    // Back to the null backend; the volumes and mute flags stay.
    static void shutdown();
    // Tests: the null backend, default volumes, no music, empty history.
    static void reset();

    // --- used by AudioSource ---
    static AudioSourceId newSourceId();
    static void playOneShot(AudioSourceId source, const AudioClipRef& clip, float volume);
    static void playMain(AudioSourceId source, const AudioClipRef& clip, float volume, bool loop,
                         float musicUnder = 1.0f);
    static void stopMain(AudioSourceId source);
    static bool isMainPlaying(AudioSourceId source);
    static void releaseSource(AudioSourceId source);

    // --- the sources' sounds held back ---
    // While held, the sources start no sounds (and none are kept in the
    // history); what sounds already rings out and the music goes on. For
    // frames the game plays through without the player hearing them.
    static void holdSounds(bool held);
    static bool soundsHeld();

    // --- music: one tune at a time, looping ---
    // Asking for the tune that is already playing lets it go on, so the menu
    // music does not restart between menu screens. A new tune takes over
    // while the old one fades out.
    static void playMusic(const SongRef& song);
    static void stopMusic();
    static bool isMusicPlaying();
    // The name of the tune playing, empty when none is.
    static std::string currentMusic();

    // --- master volumes (0..1, held in range) and mute flags, for the options panel ---
    static void setEffectsVolume(float volume);
    static float effectsVolume();
    static void setMusicVolume(float volume);
    static float musicVolume();
    static void setEffectsMuted(bool muted);
    static bool effectsMuted();
    static void setMusicMuted(bool muted);
    static bool musicMuted();

    // --- what was played, oldest first ---
    // The history keeps the latest kHistoryLimit plays; older ones are dropped
    // in bulk so that a long session does not grow it without bound.
    static constexpr std::size_t kHistoryLimit = 1u << 16;
    static const std::vector<PlayRecord>& history();
    static void clearHistory();
};

}  // namespace engine
