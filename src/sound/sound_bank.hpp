// The game's sounds, all made by our own synthesiser the first time they
// are asked for and kept from then on: the ten sounds of the character, the
// interface's clicks and the two music loops.
#pragma once

#include <array>
#include <string_view>

#include "platform/audio/audio_clip.hpp"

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
    // "MenuMusic", "LevelMusic": loops.
    static const std::array<std::string_view, 2>& musicClips();
};

}  // namespace velmora
