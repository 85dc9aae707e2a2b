// The game's sounds, all made by our own synthesiser the first time they
// are asked for and kept from then on: the ten sounds of the character and
// the interface's clicks as clips, and the six tunes as scores that are
// played as they go (a world's tune costs nothing until it plays).
#pragma once

#include <array>
#include <string_view>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/song.hpp"

namespace velmora {

class SoundBank {
  public:
    // The clip of that name, or empty for a name the bank does not know.
    static engine::AudioClipRef get(std::string_view name);

    // "Coin", "Magnet", "Shield", "Slide", "Jump", "Winner", "Failed",
    // "Explosion", "Contact", "Spring".
    static const std::array<std::string_view, 10>& characterClips();
    // "Click", "Hover", "Refused".
    static const std::array<std::string_view, 3>& interfaceClips();
    // The tune of that name, or empty for a name the bank does not know.
    static engine::SongRef tune(std::string_view name);
    // "MenuMusic", then the worlds' tunes in the worlds' order:
    // "MeadowMusic", "ShoreMusic", "CliffsMusic", "CavesMusic", "CastleMusic".
    static const std::array<std::string_view, 6>& tunes();
};

}  // namespace velmora
