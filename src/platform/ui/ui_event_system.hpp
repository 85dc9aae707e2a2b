// Turns the pointer into button notifications: "OnHover" true/false when the
// pointer enters or leaves the top-most button under it, "OnClick" when it is
// pressed and released on the same button, press/release for held buttons.
// The pointer lights a button only in a frame in which it moves or presses:
// one resting where it was when the interface came up (the mouse that
// clicked the last screen's button), or where it was when the keys took the
// highlight, or over a panel that opened under it, points at nothing the
// player chose, so the keys and the remote keep the highlight until the
// pointer moves again. A press reaches only a button that takes presses
// (one shown for a moment, see Button), so a press that began before a
// screen was shown never clicks on it.
// It also tells the buttons how the focus is to show: keys (a direction,
// "Submit", "Cancel") lead to the ring, a moving or pressing mouse to the
// hover colour.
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
    // Whether the pointer moved since the last frame; a pointer that comes in
    // later has moved to get there, one there at the first look has not.
    bool pointerMoved(const PointerState& pointer);
    static void noteWhoLeads(const PointerState& pointer, bool moved);
    void hover(Button* target);
    void letGo();
    void followTouches();
    void letGoOfTouches();

    Ref<Button> hovered_;
    Ref<Button> pressed_;
    // The buttons other fingers hold, by finger.
    std::vector<std::pair<long long, Ref<Button>>> touchPresses_;
    bool lookedAtPointer_ = false;
    bool pointerWasPresent_ = false;
    Vec2 lastPointer_;
};

}  // namespace engine
