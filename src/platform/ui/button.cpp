#include "platform/ui/button.hpp"

namespace engine {

namespace {

struct Hooks {
    Button::Action click;
    Button::Action hover;
};

Hooks& hooks() {
    static Hooks h;
    return h;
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
    return hovered_ ? hoverColor : normalColor;
}

void Button::onMessage(std::string_view name, const MessageValue& value) {
    if (name == "OnHover") {
        const bool was = hovered_;
        hovered_ = messageBool(value);
        // The hover sound plays once on entering, however often the news comes.
        if (hovered_ && !was && reacts() && hooks().hover) {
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
    hovered_ = false;
    if (destroyed()) {
        // Going with its scene: what the release would act on may be gone already.
        pressed_ = false;
        return;
    }
    release();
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
