// Named virtual inputs: raw axes ("Horizontal", "Vertical": -1, 0 or 1,
// "Vertical" positive upwards) and buttons ("Submit", "Cancel") read as held
// or as gone down in this frame, plus one pointer (mouse or touch) in the
// reference canvas and the other fingers on a touch screen. A source (keyboard and controllers, or
// a script for tests and replays) fills the state once per frame, in the frame's input step.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"

namespace engine {

struct ButtonState {
    bool held = false;
    bool down = false;  // went down during this frame
    bool up = false;    // went up during this frame
};

struct PointerState {
    Vec2 position;  // reference-canvas pixels, origin top left
    bool held = false;
    bool down = false;  // pressed during this frame
    bool up = false;    // released during this frame
    bool present = false;
};

// A finger on a touch screen besides the one that points. It presses and
// holds the button under it, so a second finger can jump while the first
// holds the slide. Present (with `up`) for the frame in which it lifts.
struct Touch {
    long long id = 0;
    PointerState state;
};

// The inputs of one frame.
struct InputFrame {
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, ButtonState, std::less<>> buttons;
    PointerState pointer;
    std::vector<Touch> touches;
    bool quitRequested = false;
    bool focusLost = false;

    void clearEdges();
};

// Fills the frame's inputs. Called once per frame by the engine.
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual void poll(InputFrame& frame) = 0;
};

class Input {
  public:
    // Axis value without smoothing; 0 for an unknown name.
    static float getAxisRaw(std::string_view axis);
    static bool getButton(std::string_view button);
    static bool getButtonDown(std::string_view button);
    static bool getButtonUp(std::string_view button);
    static const PointerState& pointer();
    static const InputFrame& frame();

    // Internal: the engine's input step.
    static void poll(InputSource* source);
    static InputFrame& mutableFrame();
};

// Inputs set by hand: tests and replays say what is pressed in each frame.
class ScriptedInput : public InputSource {
  public:
    void setAxis(std::string name, float value) { axes_[std::move(name)] = value; }
    // Held from now on; goes down in the next polled frame.
    void press(std::string button);
    void release(std::string button);
    // Down in the next polled frame and up again right after.
    void tap(std::string button);
    void setPointer(Vec2 position, bool held);
    // Another finger: down with the first call that holds it, up with the
    // first that does not (it is then gone after that frame).
    void setTouch(long long id, Vec2 position, bool held);
    void clear();

    void poll(InputFrame& frame) override;

  private:
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, bool, std::less<>> held_;
    std::map<std::string, int, std::less<>> taps_;
    std::map<std::string, bool, std::less<>> pressedSincePoll_;
    Vec2 pointerPos_;
    bool pointerHeld_ = false;
    bool pointerPresent_ = false;
    std::map<long long, PointerState> touches_;
};

}  // namespace engine
