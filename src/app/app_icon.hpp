// The game's icon (art/app_icon_art.hpp: the hero on a sky) written as a
// square PNG of a chosen size, for `velmora --icon`.
#pragma once

#include <string>

namespace velmora {

class AppIcon {
  public:
    static constexpr int kDefaultSize = 512;
    static constexpr int kSmallestSize = 16;
    static constexpr int kLargestSize = 2048;

    // The game's art must be registered first. False, with `error` set to
    // one line, when the picture could not be made or written.
    static bool write(int size, const std::string& path, std::string& error);
};

}  // namespace velmora
