// The game's icon, drawn by the game's own painters (the hero on a sky),
// for the places that show the game without running it: the browser's
// "Add to home screen", a launcher. Written as a square PNG.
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
