/*
 * Keeps one InputFrame for the whole program and refreshes it through Input::poll(), which first
 * drops the last frame's edges and then lets the source write the new state. The getters only look
 * at that frame, so their answers hold until the next poll. ScriptedInput gathers calls made
 * between polls and turns them into held, down and up when it is polled. For buttons it only ever
 * sets the edges, and so relies on clearEdges() having run before.
 */
#include "platform/input/input.hpp"

#include <iterator>

namespace engine {

void InputFrame::clearEdges() {
    for (auto& [name, b] : buttons) {
        b.down = false;
        b.up = false;
    }
    pointer.down = false;
    pointer.up = false;
    // A lifted finger has been shown with its up edge for one frame and now goes; the others stay
    // and lose only their down edge.
    std::erase_if(touches, [](const Touch& t) { return t.state.up; });
    for (Touch& t : touches) {
        t.state.down = false;
    }
    quitRequested = false;
    focusLost = false;
}

namespace {
InputFrame& current() {
    static InputFrame frame;
    return frame;
}
}  // namespace

float Input::getAxisRaw(std::string_view axis) {
    const auto& axes = current().axes;
    auto it = axes.find(axis);
    // find() is used instead of [] so that asking for an unknown name does not add it to the map.
    return it != axes.end() ? it->second : 0.0f;
}

bool Input::getButton(std::string_view button) {
    const auto& b = current().buttons;
    auto it = b.find(button);
    return it != b.end() && it->second.held;
}

bool Input::getButtonDown(std::string_view button) {
    const auto& b = current().buttons;
    auto it = b.find(button);
    return it != b.end() && it->second.down;
}

bool Input::getButtonUp(std::string_view button) {
    const auto& b = current().buttons;
    auto it = b.find(button);
    return it != b.end() && it->second.up;
}

const PointerState& Input::pointer() {
    return current().pointer;
}

const InputFrame& Input::frame() {
    return current();
}

InputFrame& Input::mutableFrame() {
    return current();
}

void Input::poll(InputSource* source) {
    InputFrame& f = current();
    // Runs even without a source: held states then stay as they were, but no edge is reported
    // twice.
    f.clearEdges();
    if (source != nullptr) {
        source->poll(f);
    }
}

void ScriptedInput::press(std::string button) {
    // Pressing a button that is already held gives no second down edge. The mark outlives a
    // release(), so a press and release between two polls still reports down.
    if (!held_[button]) {
        pressedSincePoll_[button] = true;
    }
    held_[std::move(button)] = true;
}

void ScriptedInput::release(std::string button) {
    held_[std::move(button)] = false;
}

void ScriptedInput::tap(std::string button) {
    ++taps_[std::move(button)];
}

void ScriptedInput::setPointer(Vec2 position, bool held) {
    pointerPos_ = position;
    pointerHeld_ = held;
    pointerPresent_ = true;
}

void ScriptedInput::setTouch(long long id, Vec2 position, bool held) {
    PointerState& t = touches_[id];
    t.position = position;
    t.present = true;
    // Both edges compare with the old held value, so held must be overwritten last. A new id
    // starts as not held.
    t.down = held && !t.held;
    t.up = !held && t.held;
    t.held = held;
}

void ScriptedInput::clear() {
    axes_.clear();
    held_.clear();
    taps_.clear();
    pressedSincePoll_.clear();
    pointerHeld_ = false;
}

void ScriptedInput::poll(InputFrame& frame) {
    frame.axes.clear();
    for (const auto& [name, value] : axes_) {
        frame.axes[name] = value;
    }
    // Buttons known from earlier frames come first, while their old held value is still there to
    // show a release. A name that clear() removed from held_ counts as released.
    for (auto& [name, state] : frame.buttons) {
        auto it = held_.find(name);
        bool nowHeld = it != held_.end() && it->second;
        if (state.held && !nowHeld) {
            state.up = true;
        }
        state.held = nowHeld;
    }
    for (const auto& [name, held] : held_) {
        ButtonState& b = frame.buttons[name];
        b.held = held;
    }
    for (const auto& [name, pressed] : pressedSincePoll_) {
        if (pressed) {
            frame.buttons[name].down = true;
        }
    }
    pressedSincePoll_.clear();
    // Several taps before one poll merge: a count of 3 still gives a single frame with down and
    // up.
    for (const auto& [name, count] : taps_) {
        if (count > 0) {
            frame.buttons[name].down = true;
            frame.buttons[name].up = true;
        }
    }
    taps_.clear();
    PointerState& p = frame.pointer;
    bool wasHeld = p.held;
    p.present = pointerPresent_;
    p.position = pointerPos_;
    p.held = pointerHeld_;
    p.down = pointerHeld_ && !wasHeld;
    p.up = !pointerHeld_ && wasHeld;
    frame.touches.clear();
    for (auto it = touches_.begin(); it != touches_.end();) {
        PointerState& t = it->second;
        // A finger neither held nor just lifted is not reported, and is erased below.
        if (t.held || t.up) {
            frame.touches.push_back({it->first, t});
        }
        // The frame has its copy by now, so the edges are cleared here and the next poll does not
        // repeat them.
        t.down = t.up = false;
        it = t.held ? std::next(it) : touches_.erase(it);
    }
}

}  // namespace engine
