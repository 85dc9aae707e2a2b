/*
 * Keeps one selected button in a grid stored row by row, and clicks it on "Submit". With direction
 * navigation on, update() lets the pointer and the directions change row and column, wraps them
 * into the grid, and then looks up and announces the button. A screen with a FirstAnswer opens
 * unlit, with no selection shown, until a move, the pointer or a first "Submit" lights one.
 */
#include "menus/arrow_detect.hpp"

#include "core/velmora_utils.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/log.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace velmora {

namespace {
bool directionNavigation = false;

}  // namespace

// start() reads this once, so a change reaches only screens that start after it.
void ArrowDetect::SetDirectionNavigation(bool on) {
    directionNavigation = on;
}

void ArrowDetect::start() {
    isAndroidTv = VelmoraUtils::IsAndroidTv() || directionNavigation;
    const int count = static_cast<int>(Buttons.size());
    // The zero test must come before the remainder, as dividing by zero is undefined.
    if (countColumns == 0 || countRows == 0 || count % countColumns != 0) {
        // The screen keeps working; nothing is highlighted.
        engine::Log::error(kGridError);
        return;
    }
    selectButton = Buttons.front();
}

void ArrowDetect::onEnable() {
    cursor.forgetAnnounced();
    unlit = static_cast<bool>(FirstAnswer);
    if (RememberSelection) {
        return;
    }
    selectIndexRow = 0;
    selectIndexColumn = 0;
}

void ArrowDetect::update() {
    if (isAndroidTv) {
        const int row = selectIndexRow;
        const int column = selectIndexColumn;
        const bool pointed =
            cursor.followPointer(Buttons, countColumns, selectIndexRow, selectIndexColumn);
        cursor.readDirections(selectIndexRow, selectIndexColumn);
        // Compared before wrap(): in a grid of one column, a step right gives column 1 and wrap()
        // returns it to 0, yet the press still counts as a move and lights the selection.
        unlit = unlit && !pointed && row == selectIndexRow && column == selectIndexColumn;
        wrap();
        // With 3 columns, row 1 and column 2 give index 5, the sixth button.
        const int index = selectIndexRow * countColumns + selectIndexColumn;
        // A list shorter than the grid is a set-up error: nothing is highlighted there.
        selectButton = (index >= 0 && index < static_cast<int>(Buttons.size()))
                           ? Buttons[static_cast<std::size_t>(index)]
                           : engine::Ref<engine::Button>();
        if (!unlit) {
            cursor.announce(selectButton, Buttons, true);
        }
    }
    if (unlit) {
        // Nothing is lit, so "Submit" has nothing to click; "Cancel" still does.
        if (engine::Input::getButtonDown("Submit")) {
            // This press only lights the answer; returning here keeps it from clicking the answer
            // too.
            lightFirstAnswer();
            return;
        }
        GridCursor::clickSubmitOrCancel({}, CancelButton);
        return;
    }
    GridCursor::clickSubmitOrCancel(selectButton, CancelButton);
}

// The reverse of the index in update(): index 5 in 3 columns is row 1, column 2. A button not in
// the list leaves the selection as it was.
void ArrowDetect::Select(const engine::Button* button) {
    for (std::size_t i = 0; i < Buttons.size() && countColumns > 0; ++i) {
        if (Buttons[i].get() == button) {
            selectIndexRow = static_cast<int>(i) / countColumns;
            selectIndexColumn = static_cast<int>(i) % countColumns;
            selectButton = Buttons[i];
            return;
        }
    }
}

void ArrowDetect::lightFirstAnswer() {
    engine::Button* answer = FirstAnswer.get();
    if (answer == nullptr || !answer->takesPresses() || engine::UiEventSystem::blocked()) {
        return;
    }
    unlit = false;
    Select(answer);
    // Set even when FirstAnswer is not in Buttons and Select() found nothing.
    selectButton = FirstAnswer;
    cursor.announce(selectButton, Buttons, true);
}

// Each axis wraps by itself: with 3 columns, column 3 becomes 0 and -1 becomes 2, in the same row.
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

}  // namespace velmora
