// Turns the pointer into button notifications: "OnHover" true/false when the
// pointer enters or leaves the top-most button under it, "OnClick" when it is
// pressed and released on the same button, press/release for held buttons.
// A pointer resting where it was when the interface came up (the mouse that
// clicked the last screen's button) points at nothing the player chose: it
// lights a button only once it moves or presses, so that it does not take
// the highlight from the keys.
// One per interface, on the canvas object; it serves every canvas of the
// scene, and should a scene hold two, only one of them acts in a frame.
// Other fingers on a touch screen press, hold and click buttons as well
// (no hover), each on its own: jump while another finger holds the slide.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

#include <utility>
#include <vector>

namespace engine {

class Button;
struct PointerState;

class UiEventSystem : public Component {
  public:
    void update() override;
    void onDisable() override;

    // While something covers the whole screen (an ad), the interface below
    // gets no pointer. It stays blocked for the rest of the frame in which
    // the cover goes away, so the key or click that closed the cover is not
    // also heard by the interface below.
    static void setBlocked(bool blocked);
    static bool blocked();
    // Forgets any blocking at once (tests, a fresh engine).
    static void resetBlocked();
    // Unblocked, and no event system has acted in any frame yet (tests).
    static void reset();

    // The button under the pointer, and the one held down (none when empty).
    Button* hoveredButton() const { return hovered_.get(); }
    Button* pressedButton() const { return pressed_.get(); }

  private:
    bool claimFrame() const;
    // Whether the pointer has moved (or pressed) since the interface came up.
    bool pointerChosen(const PointerState& pointer);
    void hover(Button* target);
    void letGo();
    void followTouches();
    void letGoOfTouches();

    Ref<Button> hovered_;
    Ref<Button> pressed_;
    // The buttons other fingers hold, by finger.
    std::vector<std::pair<long long, Ref<Button>>> touchPresses_;
    bool lookedAtPointer_ = false;
    bool pointerMoved_ = false;
    Vec2 restingAt_;
};

}  // namespace engine
