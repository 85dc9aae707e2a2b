// A button. It reacts to the notifications "OnHover" (with a bool) and
// "OnClick" delivered by name to every component of its object, whether they
// come from the pointer or from a remote's navigation, so every component on
// the object hears them alike.
//
// The hover look is the focus: one button at a time holds it, so a mouse and a
// remote never light two buttons together. A button that takes it takes it
// from the one that had it. How the focus shows follows what the player
// uses: for keys, a remote or a controller the focused button is drawn with
// an outline and a little larger, to be seen from across a room; a mouse
// lights the button it points at without the ring; on a touch screen nothing
// is lit, since a finger has no hover and a tap acts on what it presses.
//
// A button takes the player's presses (pointer and keys) only once it has
// been shown for a moment, so that a double tap or a press meant for the
// screen before does not land on what appears in its place.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/routine.hpp"
#include "platform/render/color.hpp"

namespace engine {

class Button final : public Component {
  public:
    using Action = std::function<void()>;

    bool interactable = true;
    Color normalColor = Color::white();
    Color hoverColor = Color::hex(0xfff59d);
    Color pressedColor = Color::hex(0xffcc80);
    // The focus look: a bright ring with a dark edge (it reads on light and
    // dark backgrounds alike), and the scale the button grows to.
    Color focusColor = Color::hex(0xfff59d);
    Color focusEdgeColor = Color::hex(0x2a1640, 0.85f);
    float focusScale = 1.08f;
    // Real time a button must have been shown before the player's presses
    // reach it; the run's own controls take them at once (0).
    static constexpr float kSettleSeconds = 0.3f;
    float settleSeconds = kSettleSeconds;

    enum class FocusLook {
        Ring,  // keys, a remote, a controller: the ring and the larger size
        Tint,  // a mouse: the hover colour only
        None,  // a touch screen: nothing lit
    };
    static FocusLook focusLook();
    // Who moved the focus last: keys (a remote, a controller) or a mouse.
    static void setFocusMovedByKeys(bool byKeys);
    // Keys lead again, as at start-up (tests, a fresh engine).
    static void resetFocusLook();

    void addOnClick(Action a) { onClick_.push_back(std::move(a)); }
    // Pointer held down on the button, and let go (the on-screen slide button).
    void addOnPress(Action a) { onPress_.push_back(std::move(a)); }
    void addOnRelease(Action a) { onRelease_.push_back(std::move(a)); }

    bool hovered() const { return hovered_; }
    // The one button that holds the focus (the hover look), or null.
    static Button* focused();
    bool pressed() const { return pressed_; }
    // The colour the button's picture takes now.
    Color tint() const;

    // Usable and shown for settleSeconds of real time: the player's presses reach it.
    bool takesPresses() const;

    void onMessage(std::string_view name, const MessageValue& value) override;
    void onEnable() override;
    // A button hidden while held lets go (the slide ends); it loses its hover look.
    void onDisable() override;

    // Called by the pointer handling. press() does nothing unless the button
    // is interactable and active; release() only follows a press.
    void press();
    void release();

    // The button says no: a short shake from side to side and the refusal
    // hook. For a press that the screen cannot carry out (a locked level, a
    // purchase without the candies for it).
    void refuse();
    bool shaking() const { return shakeHome_.has_value(); }
    static constexpr float kShakeSeconds = 0.35f;

    // Heard on every click, hover and refusal of any button (the interface's
    // sounds). An empty action removes the hook.
    static void setClickHook(Action hook);
    static void setHoverHook(Action hook);
    static void setRefuseHook(Action hook);

  private:
    void takeFocus();
    void dropFocus();
    Routine shake();
    void endShake();
    bool reacts() const { return interactable && isActiveAndEnabled(); }
    static void runAll(const std::vector<Action>& actions);

    std::vector<Action> onClick_;
    std::vector<Action> onPress_;
    std::vector<Action> onRelease_;
    bool hovered_ = false;
    bool pressed_ = false;
    double shownAt_ = 0.0;           // real time
    std::optional<Vec3> shakeHome_;  // where the button stands when it is not shaking
};

}  // namespace engine
