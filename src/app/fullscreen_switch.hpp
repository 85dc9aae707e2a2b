// One source of truth for fullscreen: the window. F11, Alt+Enter and the
// options panel all switch it here, once a frame; after every switch the
// game is told what the window shows (the options panel reads it) and
// "options.json" keeps it, however the switch was asked for.
#pragma once

#include <functional>

namespace velmora {

class FullscreenSwitch {
  public:
    struct Window {
        std::function<bool()> isFullscreen;
        std::function<void(bool)> setFullscreen;
    };

    // Tells the game what the window shows from the start; saves nothing (a
    // --windowed start is not a change of the player's option).
    explicit FullscreenSwitch(Window window);

    // After a frame: `keyToggles` presses of F11 or Alt+Enter in it, and the
    // options panel's request if it made one.
    void afterFrame(int keyToggles);

  private:
    void keep(bool shown);

    Window window_;
};

}  // namespace velmora
