// A button. It reacts to the notifications "OnHover" (with a bool) and
// "OnClick" delivered by name to every component of its object, whether they
// come from the pointer or from a remote's navigation, so every component on
// the object hears them alike.
//
// The hover look is the focus: one button at a time holds it, so a mouse and a
// remote never light two buttons together. A button that takes it takes it
// from the one that had it. The focused button is drawn with an outline and
// a little larger, to be seen from across a room.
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

    void onMessage(std::string_view name, const MessageValue& value) override;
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
    std::optional<Vec3> shakeHome_;  // where the button stands when it is not shaking
};

}  // namespace engine
