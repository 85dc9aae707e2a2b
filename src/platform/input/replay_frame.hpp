// The inputs of one frame as a replay keeps them: the axes "Horizontal" and
// "Vertical" as -1, 0 or 1, the buttons "Submit" and "Cancel", the pointer,
// and whether the window lost its focus (the game pauses then). These are
// every input the engine's sources know; a name a script invents is not kept,
// and neither is a quit request (it ends the recording, not the run).
#pragma once

#include "platform/input/input.hpp"

namespace engine {

struct ReplayFrame {
    static constexpr const char* kHorizontal = "Horizontal";
    static constexpr const char* kVertical = "Vertical";
    static constexpr const char* kSubmit = "Submit";
    static constexpr const char* kCancel = "Cancel";

    int horizontal = 0;
    int vertical = 0;
    ButtonState submit;
    ButtonState cancel;
    PointerState pointer;
    bool focusLost = false;

    // The kept inputs of `frame`: an axis keeps only its sign (the desktop
    // source gives nothing else), a pointer that is not there keeps nothing.
    static ReplayFrame capture(const InputFrame& frame);
    // Puts these inputs into `frame` as a source's poll would.
    void applyTo(InputFrame& frame) const;

    bool operator==(const ReplayFrame& other) const;
};

bool sameButton(const ButtonState& a, const ButtonState& b);
bool samePointer(const PointerState& a, const PointerState& b);

}  // namespace engine
