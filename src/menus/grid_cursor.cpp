/*
 * Turns raw axes, the pointer's focus and two buttons into one highlight over a list of buttons. A
 * frame takes the cell from the pointer, then moves it by the axes; the caller wraps it into
 * range, looks up the button, and has it announced before any click. The cell can leave here out
 * of range, so the wrap must not be skipped. The last announced button is the shared memory that
 * keeps hover messages to actual changes.
 */
#include "menus/grid_cursor.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace velmora {

namespace {
bool reachable(const engine::Button* b, bool onlyActive) {
    return b != nullptr && (!onlyActive || b->isActiveAndEnabled());
}

// A button shown a moment ago does not take the key yet: it was meant for the
// screen before.
void click(const engine::Ref<engine::Button>& button) {
    if (engine::Button* b = button.get(); b != nullptr && b->takesPresses()) {
        b->gameObject().sendMessage("OnClick");
    }
}
}  // namespace

void GridCursor::readDirections(int& row, int& column) {
    const float horizontal = engine::Input::getAxisRaw("Horizontal");
    const float vertical = engine::Input::getAxisRaw("Vertical");
    // The latch opens only when both axes read zero: rolling from right straight to up moves once,
    // not twice.
    if (horizontal == 0.0f && vertical == 0.0f) {
        isPressed_ = false;
    }
    if (isPressed_) {
        return;
    }
    // The latch was tested once above, not between these four, so right and down together take row
    // 0, column 0 to row 1, column 1. Rows count downwards, hence a negative vertical adds one.
    if (horizontal > 0.0f) {
        ++column;
        isPressed_ = true;
    }
    if (horizontal < 0.0f) {
        --column;
        isPressed_ = true;
    }
    if (vertical < 0.0f) {
        ++row;
        isPressed_ = true;
    }
    if (vertical > 0.0f) {
        --row;
        isPressed_ = true;
    }
}

bool GridCursor::followPointer(const std::vector<engine::Ref<engine::Button>>& buttons, int columns,
                               int& row, int& column) {
    engine::Button* focused = engine::Button::focused();
    if (focused == nullptr) {
        engine::Button* lit = announced_.get();
        // Forgetting a button that lost its hover makes the next announce() see a difference and
        // light the cell again, though the cell itself has not changed.
        if (lit != nullptr && lit->isActiveAndEnabled() && !lit->hovered()) {
            announced_.reset();
        }
        return false;
    }
    // Focus on the button already announced brings no news, and a column count of zero would break
    // the division below.
    if (focused == announced_.get() || columns <= 0) {
        return false;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].get() == focused) {
            // With 5 columns, index 7 becomes row 1, column 2.
            row = static_cast<int>(i) / columns;
            column = static_cast<int>(i) % columns;
            // Recorded here as announced, so announce() sends nothing for this button if the cell
            // still points at it.
            announced_ = focused;
            return true;
        }
    }
    return false;
}

void GridCursor::announce(const engine::Ref<engine::Button>& selected,
                          const std::vector<engine::Ref<engine::Button>>& buttons,
                          bool onlyActive) {
    if (selected == announced_) {
        return;
    }
    announced_ = selected;
    engine::Button* chosen = selected.get();
    if (reachable(chosen, onlyActive)) {
        chosen->gameObject().sendMessage("OnHover", true);
    }
    for (const auto& ref : buttons) {
        engine::Button* b = ref.get();
        if (b != chosen && reachable(b, onlyActive)) {
            b->gameObject().sendMessage("OnHover", false);
        }
    }
}

void GridCursor::clickSubmitOrCancel(const engine::Ref<engine::Button>& selected,
                                     const engine::Ref<engine::Button>& cancel) {
    if (engine::UiEventSystem::blocked()) {
        return;
    }
    if (engine::Input::getButtonDown("Submit")) {
        click(selected);
        // Submit ends the turn even when its button is unset or not yet taking presses, so one
        // frame never clicks both.
        return;
    }
    if (engine::Input::getButtonDown("Cancel")) {
        click(cancel);
    }
}

}  // namespace velmora
