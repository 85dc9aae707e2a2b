// The words for the controls of the device the game is played on, for texts
// that tell the player what to press: "Tap" on a touch screen, "Click or press
// Enter" at a desktop, "Press select" with a TV remote.
#pragma once

namespace velmora {

enum class ControlDevice {
    Touch,    // a phone or a tablet: a finger on the screen
    Desktop,  // a mouse and a keyboard (or a game controller)
    Remote,   // a TV remote: a direction pad, select and back
};

class ControlWords {
  public:
    // The device in use: the remote on a television, else offTelevision().
    static ControlDevice inUse();
    // What the player uses when the game is not on a television: the touch
    // screen when the last control used was a finger (or, before any, when
    // the screen is mostly touched: a phone or a tablet), else the mouse and
    // the keyboard.
    static ControlDevice offTelevision();

    // How to close the full-screen ad: "Tap \u00d7 to close", "Enter or Esc to close", ...
    static const char* closeAd(ControlDevice device);

    // How to press a highlighted button, as the start of a sentence:
    // "Tap", "Click or press Enter", "Press select".
    static const char* select(ControlDevice device);
    // The control that goes back: "the back button", "Esc", "Back".
    static const char* back(ControlDevice device);
};

}  // namespace velmora
