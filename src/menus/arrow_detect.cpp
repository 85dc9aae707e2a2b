#include "menus/arrow_detect.hpp"

#include "core/velmora_utils.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/log.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace velmora {

namespace {
bool directionNavigation = false;

bool activeAndEnabled(const engine::Button* b) {
    return b != nullptr && b->isActiveAndEnabled();
}
}  // namespace

void ArrowDetect::SetDirectionNavigation(bool on) {
    directionNavigation = on;
}

void ArrowDetect::start() {
    isAndroidTv = VelmoraUtils::IsAndroidTv() || directionNavigation;
    const int count = static_cast<int>(Buttons.size());
    if (countColumns == 0 || countRows == 0 || count % countColumns != 0) {
        // The screen keeps working; nothing is highlighted.
        engine::Log::error(kGridError);
        return;
    }
    selectButton = Buttons.front();
}

void ArrowDetect::onEnable() {
    prevButton.reset();
    selectIndexRow = 0;
    selectIndexColumn = 0;
}

void ArrowDetect::update() {
    if (isAndroidTv) {
        readDirections();
        wrap();
        const int index = selectIndexRow * countColumns + selectIndexColumn;
        // A list shorter than the grid is a set-up error: nothing is highlighted there.
        selectButton = (index >= 0 && index < static_cast<int>(Buttons.size()))
                           ? Buttons[static_cast<std::size_t>(index)]
                           : engine::Ref<engine::Button>();
        announceHighlight();
    }
    handleSubmitAndCancel();
}

void ArrowDetect::readDirections() {
    const float horizontal = engine::Input::getAxisRaw("Horizontal");
    const float vertical = engine::Input::getAxisRaw("Vertical");
    if (horizontal == 0.0f && vertical == 0.0f) {
        isPressed = false;
    }
    if (isPressed) {
        return;
    }
    // Each test stands alone, so a diagonal moves on both axes at once.
    if (horizontal > 0.0f) {
        ++selectIndexColumn;
        isPressed = true;
    }
    if (horizontal < 0.0f) {
        --selectIndexColumn;
        isPressed = true;
    }
    if (vertical < 0.0f) {
        ++selectIndexRow;
        isPressed = true;
    }
    if (vertical > 0.0f) {
        --selectIndexRow;
        isPressed = true;
    }
}

void ArrowDetect::wrap() {
    if (selectIndexColumn < 0) {
        selectIndexColumn = countColumns - 1;
    } else if (selectIndexColumn > countColumns - 1) {
        selectIndexColumn = 0;
    }
    if (selectIndexRow < 0) {
        selectIndexRow = countRows - 1;
    } else if (selectIndexRow > countRows - 1) {
        selectIndexRow = 0;
    }
}

void ArrowDetect::announceHighlight() {
    if (selectButton == prevButton) {
        return;
    }
    prevButton = selectButton;
    engine::Button* selected = selectButton.get();
    if (activeAndEnabled(selected)) {
        selected->gameObject().sendMessage("OnHover", true);
    }
    for (const auto& ref : Buttons) {
        engine::Button* b = ref.get();
        if (b != selected && activeAndEnabled(b)) {
            b->gameObject().sendMessage("OnHover", false);
        }
    }
}

void ArrowDetect::handleSubmitAndCancel() {
    // While a full-screen ad covers the screen, its keys are not ours.
    if (engine::UiEventSystem::blocked()) {
        return;
    }
    if (engine::Input::getButtonDown("Submit")) {
        if (engine::Button* b = selectButton.get()) {
            b->gameObject().sendMessage("OnClick");
        }
        return;
    }
    if (engine::Input::getButtonDown("Cancel")) {
        if (engine::Button* b = CancelButton.get()) {
            b->gameObject().sendMessage("OnClick");
        }
    }
}

}  // namespace velmora
