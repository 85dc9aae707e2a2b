#include "platform/ui/button.hpp"

#include <cmath>

#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"

namespace engine {

namespace {

struct Hooks {
    Button::Action click;
    Button::Action hover;
    Button::Action refuse;
};

// The shake: this many swings either side, this far (canvas pixels), dying away.
constexpr float kShakeSwings = 4.0f;
constexpr float kShakeDistance = 7.0f;

Hooks& hooks() {
    static Hooks h;
    return h;
}

Ref<Button>& focus() {
    static Ref<Button> f;
    return f;
}

// The button that took the focus last, whether it still holds it or not.
Ref<Button>& lastFocus() {
    static Ref<Button> f;
    return f;
}

bool& focusMovedByKeys() {
    static bool byKeys = true;
    return byKeys;
}

}  // namespace

Color Button::tint() const {
    if (!interactable) {
        // Greyed out and a little see-through: it is there, but it does nothing.
        return normalColor.scaled(0.55f).withAlpha(normalColor.a * 0.7f);
    }
    if (pressed_) {
        return pressedColor;
    }
    return hovered_ && focusLook() != FocusLook::None ? hoverColor : normalColor;
}

Button::FocusLook Button::focusLook() {
    if (Input::frame().lastDevice == InputDevice::Touch) {
        return FocusLook::None;
    }
    return focusMovedByKeys() ? FocusLook::Ring : FocusLook::Tint;
}

void Button::setFocusMovedByKeys(bool byKeys) {
    focusMovedByKeys() = byKeys;
}

void Button::resetFocusLook() {
    focusMovedByKeys() = true;
}

bool Button::takesPresses() const {
    return reacts() &&
           Time::realtimeSinceStartup() - shownAt_ >= static_cast<double>(settleSeconds);
}

void Button::onEnable() {
    shownAt_ = Time::realtimeSinceStartup();
}

void Button::onMessage(std::string_view name, const MessageValue& value) {
    if (name == "OnHover") {
        const bool was = hovered_;
        // Lit again with nothing lit in between (the mouse left it for empty
        // space and the grid's highlight came back): no news for the ear.
        const bool regained = lastFocus().get() == this;
        messageBool(value) ? takeFocus() : dropFocus();
        // The hover sound plays once on entering, however often the news comes.
        if (hovered_ && !was && !regained && reacts() && hooks().hover) {
            hooks().hover();
        }
        return;
    }
    if (name == "OnClick") {
        if (!reacts()) {
            return;
        }
        if (hooks().click) {
            hooks().click();
        }
        // A copy: an action may add actions or destroy this button.
        runAll(std::vector<Action>(onClick_));
    }
}

void Button::onDisable() {
    dropFocus();
    // Its routines end with the object: put it back where it stands.
    endShake();
    if (destroyed()) {
        // Going with its scene: what the release would act on may be gone already.
        pressed_ = false;
        return;
    }
    release();
}

Button* Button::focused() {
    return focus().get();
}

void Button::takeFocus() {
    Button* previous = focus().get();
    if (previous != nullptr && previous != this) {
        previous->hovered_ = false;
    }
    focus() = this;
    lastFocus() = this;
    hovered_ = true;
}

void Button::dropFocus() {
    hovered_ = false;
    if (focus().get() == this) {
        focus().reset();
    }
}

void Button::press() {
    if (pressed_ || !reacts()) {
        return;
    }
    pressed_ = true;
    runAll(std::vector<Action>(onPress_));
}

void Button::release() {
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    runAll(std::vector<Action>(onRelease_));
}

void Button::refuse() {
    if (hooks().refuse) {
        hooks().refuse();
    }
    if (!isActiveAndEnabled()) {
        return;
    }
    stopRoutines("Shake");
    endShake();
    shakeHome_ = transform().localPosition();
    startRoutine("Shake", shake());
}

Routine Button::shake() {
    // Real time: a refusal shows the same in a menu and over a frozen level.
    float t = 0.0f;
    while (t < kShakeSeconds) {
        const float fade = 1.0f - t / kShakeSeconds;
        const float swing = std::sin(t / kShakeSeconds * kShakeSwings * 360.0f * kDegToRad);
        transform().setLocalPosition(*shakeHome_ + Vec3{kShakeDistance * fade * swing, 0.0f, 0.0f});
        co_await NextFrame{};
        t += Time::unscaledDeltaTime();
    }
    endShake();
}

void Button::endShake() {
    if (shakeHome_) {
        transform().setLocalPosition(*shakeHome_);
        shakeHome_.reset();
    }
}

void Button::setRefuseHook(Action hook) {
    hooks().refuse = std::move(hook);
}

void Button::setClickHook(Action hook) {
    hooks().click = std::move(hook);
}

void Button::setHoverHook(Action hook) {
    hooks().hover = std::move(hook);
}

void Button::runAll(const std::vector<Action>& actions) {
    for (const Action& a : actions) {
        if (a) {
            a();
        }
    }
}

}  // namespace engine
