/*
 * Each frame, input from the pointer and from touches becomes hover, press, release and click
 * calls on the buttons that UiTree finds under them. update() first claims the frame; if the
 * interface is blocked it then drops the highlight and every hold, otherwise it serves the touches
 * and then the pointer. The blocking state and the claim are shared by all instances, while the
 * hovered, pressed and touched buttons belong to one instance and are tested for null before use.
 */
#include "platform/ui/ui_event_system.hpp"

#include <algorithm>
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
    // Only compared with `this`, not dereferenced, so it may outlive the system it names.
    const UiEventSystem* owner = nullptr;
};

Claim& claim() {
    static Claim c;
    return c;
}

}  // namespace

void UiEventSystem::setBlocked(bool blocked) {
    Blocking& b = blocking();
    // Only the step from blocked to unblocked records the frame, so repeated calls with false do
    // not prolong the block. Released in frame 12, blocked() still holds in 12 and ends in 13.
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
    // With the old claim left in place, a new system acting in a frame of the same number would be
    // turned away.
    claim() = Claim{};
}

bool UiEventSystem::claimFrame() const {
    Claim& c = claim();
    const std::int64_t frame = Time::frameCount();
    // The first system to ask in a frame wins it; the same one may ask again and still get true.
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
    // pointerMoved() is not reached while blocked, so a pointer that shifted meanwhile counts as
    // moved in the first free frame.
    if (blocked()) {
        hover(nullptr);
        letGo();
        letGoOfTouches();
        return;
    }
    followTouches();
    const PointerState& pointer = Input::pointer();
    const bool moved = pointerMoved(pointer);
    noteWhoLeads(pointer, moved);
    Button* target = pointer.present ? UiTree::buttonAt(scene(), pointer.position) : nullptr;
    if (moved || pointer.down) {
        hover(target);
    }
    if (pointer.down && target != nullptr && target->takesPresses()) {
        pressed_ = target;
        target->press();
    }
    Button* held = pressed_.get();
    if (held == nullptr) {
        return;
    }
    // A press and lift within one frame pass through both this branch and the one above, and still
    // click. The release comes before the click.
    if (pointer.up) {
        letGo();
        if (target == held) {
            held->gameObject().sendMessage("OnClick");
        }
        return;
    }
    // A held button lets go when the pointer slides off it (or vanishes).
    if (!pointer.held || target != held) {
        // Sliding back on does not resume the hold, since pressed_ is set only in a frame with
        // pointer.down.
        letGo();
    }
}

bool UiEventSystem::pointerMoved(const PointerState& pointer) {
    // All three answers must be worked out before the stored state is overwritten below. First
    // seen at (100, 100) gives false; (101, 100) in the next frame gives true.
    const bool firstLook = !lookedAtPointer_;
    const bool cameIn = pointer.present && !pointerWasPresent_;
    const bool moved = pointer.present && !(pointer.position == lastPointer_);
    lookedAtPointer_ = true;
    pointerWasPresent_ = pointer.present;
    lastPointer_ = pointer.position;
    return !firstLook && (cameIn || moved);
}

void UiEventSystem::noteWhoLeads(const PointerState& pointer, bool moved) {
    // The pointer wins when both act in one frame; when neither does, the last leader stays.
    if (moved || pointer.down) {
        Button::setFocusMovedByKeys(false);
        return;
    }
    const bool keys = Input::getButtonDown("Submit") || Input::getButtonDown("Cancel") ||
                      Input::getAxisRaw("Horizontal") != 0.0f ||
                      Input::getAxisRaw("Vertical") != 0.0f;
    if (keys) {
        Button::setFocusMovedByKeys(true);
    }
}

void UiEventSystem::onDisable() {
    if (destroyed()) {
        // Going with the scene: no notifications to objects that go with it.
        hovered_.reset();
        pressed_.reset();
        touchPresses_.clear();
        return;
    }
    hover(nullptr);
    letGo();
    letGoOfTouches();
}

void UiEventSystem::followTouches() {
    const std::vector<Touch>& touches = Input::frame().touches;
    // A finger that is gone without lifting (the input source changed) lets go too.
    std::erase_if(touchPresses_, [&touches](auto& press) {
        bool present = std::any_of(touches.begin(), touches.end(),
                                   [&press](const Touch& t) { return t.id == press.first; });
        if (Button* b = press.second.get(); !present && b != nullptr) {
            b->release();
        }
        return !present;
    });
    for (const Touch& t : touches) {
        Button* target = UiTree::buttonAt(scene(), t.state.position);
        auto held = std::find_if(touchPresses_.begin(), touchPresses_.end(),
                                 [&t](const auto& press) { return press.first == t.id; });
        if (held == touchPresses_.end()) {
            if (t.state.down && target != nullptr && target->takesPresses()) {
                touchPresses_.emplace_back(t.id, target);
                target->press();
            }
            continue;
        }
        // Fetched before the erase below, which invalidates `held`.
        Button* button = held->second.get();
        if (t.state.held && target == button) {
            continue;
        }
        // Lifted, or slid off the button it holds.
        touchPresses_.erase(held);
        if (button != nullptr) {
            button->release();
            if (t.state.up && target == button) {
                button->gameObject().sendMessage("OnClick");
            }
        }
    }
}

void UiEventSystem::letGoOfTouches() {
    std::vector<std::pair<long long, Ref<Button>>> presses;
    // Emptied before any release(), so code that runs from one finds no press left to let go
    // twice.
    presses.swap(touchPresses_);
    for (auto& [finger, button] : presses) {
        if (Button* b = button.get()) {
            b->release();
        }
    }
}

void UiEventSystem::hover(Button* target) {
    Button* previous = hovered_.get();
    // Over the same button it lights it again if the keys took the highlight meanwhile.
    if (previous == target && (target == nullptr || target->hovered())) {
        return;
    }
    // Stored before the messages go out, so a handler asking hoveredButton() gets the new target;
    // the old button hears false before the new one hears true.
    hovered_ = target;
    if (previous != nullptr && previous != target) {
        previous->gameObject().sendMessage("OnHover", false);
    }
    if (target != nullptr) {
        target->gameObject().sendMessage("OnHover", true);
    }
}

void UiEventSystem::letGo() {
    Button* held = pressed_.get();
    // Cleared before release(), so a nested letGo() does nothing.
    pressed_.reset();
    if (held != nullptr) {
        held->release();
    }
}

}  // namespace engine
