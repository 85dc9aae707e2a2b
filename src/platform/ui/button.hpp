// A button. It reacts to the notifications "OnHover" (with a bool) and
// "OnClick" delivered by name to every component of its object, whether they
// come from the pointer or from a remote's navigation, so every component on
// the object hears them alike.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/render/color.hpp"

namespace engine {

class Button final : public Component {
  public:
    using Action = std::function<void()>;

    bool interactable = true;
    Color normalColor = Color::white();
    Color hoverColor = Color::hex(0xfff59d);
    Color pressedColor = Color::hex(0xffcc80);

    void addOnClick(Action a) { onClick_.push_back(std::move(a)); }
    // Pointer held down on the button, and let go (the on-screen slide button).
    void addOnPress(Action a) { onPress_.push_back(std::move(a)); }
    void addOnRelease(Action a) { onRelease_.push_back(std::move(a)); }

    bool hovered() const { return hovered_; }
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

    // Heard on every click and hover of any button (the interface's sounds).
    // An empty action removes the hook.
    static void setClickHook(Action hook);
    static void setHoverHook(Action hook);

  private:
    bool reacts() const { return interactable && isActiveAndEnabled(); }
    static void runAll(const std::vector<Action>& actions);

    std::vector<Action> onClick_;
    std::vector<Action> onPress_;
    std::vector<Action> onRelease_;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine
