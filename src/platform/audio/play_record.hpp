// What the audio device was asked to play, kept in its history so that
// headless runs and tests can check which sounds a run made, and when.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Identifies an AudioSource to the device; 0 is no source (music).
using AudioSourceId = std::uint32_t;

enum class PlayKind {
    OneShot,  // mixed over whatever the source plays
    Main,     // the source's own clip, replacing what it played
    Music,
};

struct PlayRecord {
    std::string clip;  // the clip's name
    PlayKind kind = PlayKind::OneShot;
    AudioSourceId source = 0;
    std::int64_t frame = 0;  // the engine's frame count when it started
    float volume = 1.0f;     // the source's volume times the one-shot's scale
    bool loop = false;
};

}  // namespace engine
