// Plays a Song as a stream of samples, a block at a time, round its loop
// for as long as it is asked. Everything it needs is allocated when it is
// made, so rendering allocates nothing and can run on the sound thread; the
// same song rendered in blocks of any size gives the same samples.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/detail/oscillator.hpp"
#include "platform/audio/song.hpp"

namespace engine {

class SongPlayer {
  public:
    // Notes sounding at once; past that the one begun longest ago gives way.
    static constexpr int kMaxVoices = 48;

    explicit SongPlayer(SongRef song);

    // Writes the next `frames` samples (mono, the song's level applied).
    void render(float* out, int frames);

    // The sample of the loop that plays next.
    std::int64_t position() const { return position_; }
    const Song& song() const { return *song_; }
    int soundingNotes() const { return count_; }

  private:
    static constexpr int kBlock = 256;

    struct Voice {
        const Instrument* instrument = nullptr;
        double phase = 0.0;
        double layerPhase = 0.0;
        double step = 0.0;  // phase advance a sample at the note's pitch
        double vibratoPhase = 0.0;
        double vibratoStep = 0.0;
        float volume = 0.0f;
        std::int64_t age = 0;
        std::int64_t held = 0;
        std::int64_t end = 0;  // held plus the release
        float attack = 1.0f;   // in samples
        float decay = 1.0f;
        float sustain = 1.0f;
        float release = 1.0f;
        float level = 0.0f;  // the envelope's level when the note was let go
        float lowPass = 0.0f;
        float lowPassCoefficient = 1.0f;
        float drop = 0.0f;  // octaves above the pitch, falling
        float dropFall = 1.0f;
        detail::NoiseSource noise;
    };

    void startDueNotes();
    void startNote(const SongNote& note);
    float envelope(Voice& v) const;
    void renderVoice(Voice& v, int frames);
    void endFinishedVoices();
    void mixEcho(float* out, int frames);

    SongRef song_;
    std::int64_t position_ = 0;
    std::size_t next_ = 0;
    std::array<Voice, kMaxVoices> voices_{};
    int count_ = 0;
    std::array<float, kBlock> dry_{};
    std::array<float, kBlock> send_{};
    std::vector<float> echoLine_;
    std::size_t echoAt_ = 0;
    float echoLowPass_ = 0.0f;
    float echoCoefficient_ = 1.0f;
};

}  // namespace engine
