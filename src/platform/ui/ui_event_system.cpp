#include "platform/ui/ui_event_system.hpp"

#include <cstdint>

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_tree.hpp"

namespace engine {

namespace {

struct Blocking {
    bool blocked = false;
    std::int64_t releasedInFrame = -1;
};

Blocking& blocking() {
    static Blocking b;
    return b;
}

// The event system that acted in a frame; a second one in the scene stands by.
struct Claim {
    std::int64_t frame = -1;
    const UiEventSystem* owner = nullptr;
};

Claim& claim() {
    static Claim c;
    return c;
}

}  // namespace

void UiEventSystem::setBlocked(bool blocked) {
    Blocking& b = blocking();
    if (b.blocked && !blocked) {
        b.releasedInFrame = Time::frameCount();
    }
    b.blocked = blocked;
}

bool UiEventSystem::blocked() {
    const Blocking& b = blocking();
    return b.blocked || b.releasedInFrame == Time::frameCount();
}

void UiEventSystem::resetBlocked() {
    blocking() = Blocking{};
}

void UiEventSystem::reset() {
    resetBlocked();
    claim() = Claim{};
}

bool UiEventSystem::claimFrame() const {
    Claim& c = claim();
    const std::int64_t frame = Time::frameCount();
    if (c.frame == frame && c.owner != this) {
        return false;
    }
    c = {frame, this};
    return true;
}

void UiEventSystem::update() {
    if (!claimFrame()) {
        return;
    }
    if (blocked()) {
        hover(nullptr);
        letGo();
        return;
    }
    const PointerState& pointer = Input::pointer();
    Button* target = pointer.present ? UiTree::buttonAt(scene(), pointer.position) : nullptr;
    hover(target);
    if (pointer.down && target != nullptr) {
        pressed_ = target;
        target->press();
    }
    Button* held = pressed_.get();
    if (held == nullptr) {
        return;
    }
    if (pointer.up) {
        letGo();
        if (target == held) {
            held->gameObject().sendMessage("OnClick");
        }
        return;
    }
    // A held button lets go when the pointer slides off it (or vanishes).
    if (!pointer.held || target != held) {
        letGo();
    }
}

void UiEventSystem::onDisable() {
    if (destroyed()) {
        // Going with the scene: no notifications to objects that go with it.
        hovered_.reset();
        pressed_.reset();
        return;
    }
    hover(nullptr);
    letGo();
}

void UiEventSystem::hover(Button* target) {
    Button* previous = hovered_.get();
    if (previous == target) {
        return;
    }
    hovered_ = target;
    if (previous != nullptr) {
        previous->gameObject().sendMessage("OnHover", false);
    }
    if (target != nullptr) {
        target->gameObject().sendMessage("OnHover", true);
    }
}

void UiEventSystem::letGo() {
    Button* held = pressed_.get();
    pressed_.reset();
    if (held != nullptr) {
        held->release();
    }
}

}  // namespace engine
