#include "menus/levels_buttons.hpp"

#include <algorithm>

#include "core/level_manager.hpp"
#include "menus/button_level.hpp"
#include "menus/level_choice.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace velmora {

void LevelsButtons::start() {
    buildGrid();
}

void LevelsButtons::onEnable() {
    // The highlight goes back to the first level button every time the panel is shown.
    cursor.forgetAnnounced();
    selectIndexRow = 0;
    selectIndexColumn = 0;
    if (engine::Label* notice = Notice.get()) {
        notice->setText("");
    }
}

void LevelsButtons::buildGrid() {
    selectIndexRow = 0;
    selectIndexColumn = 0;
    buttons.assign(ButtonsStatic.size() + countColumns * (countRows - 1), {});

    LevelManager& levels = LevelManager::Instance();
    // Without a readable star list the grid still shows its numbers and locks.
    const std::vector<int> stars = levels.LoadStars().value_or(std::vector<int>{});
    int i = 1;
    for (int j = 0; j <= countRows - 2; ++j) {
        for (int k = 0; k < countColumns; ++k) {
            engine::GameObject& copy = scene().instantiateAsChild(*ButtonTemplate, gameObject());
            copy.transform().setLocalPosition({StartPosition.x + 110.0f * static_cast<float>(k),
                                               StartPosition.y - RowStep * static_cast<float>(j),
                                               0.0f});
            ButtonLevel* level = copy.getComponent<ButtonLevel>();
            if (level != nullptr) {
                level->Notice = Notice;
                level->Choice = Choice;
                level->SetLevel(i + startIndex);
                isLock = levels.GetMaxLevel() < i + startIndex;
                level->SetLock(isLock);
                const std::size_t entry = static_cast<std::size_t>(i);
                level->SetStars(entry < stars.size() ? stars[entry] : 0);
            }
            buttons[static_cast<std::size_t>(i - 1)] = copy.getComponent<engine::Button>();
            ++i;
        }
    }
    for (std::size_t m = 0; m < ButtonsStatic.size(); ++m) {
        buttons[countColumns * (countRows - 1) + m] = ButtonsStatic[m];
    }
    selectButton = buttons.front();
    // Coming back to the grid from the shop, the focus already stands on the
    // button that opened it, and the grid takes its cell from there.
    if (holdsTheFocus()) {
        return;
    }
    if (engine::Button* first = selectButton.get()) {
        first->gameObject().sendMessage("OnHover", true);
    }
}

bool LevelsButtons::holdsTheFocus() const {
    const engine::Button* focused = engine::Button::focused();
    return focused != nullptr && std::any_of(buttons.begin(), buttons.end(),
                                             [focused](const engine::Ref<engine::Button>& b) {
                                                 return b.get() == focused;
                                             });
}

void LevelsButtons::update() {
    cursor.followPointer(buttons, countColumns, selectIndexRow, selectIndexColumn);
    cursor.readDirections(selectIndexRow, selectIndexColumn);
    // Must run before the index is made: a row of -1 would give a negative index, which the size
    // check below does not catch.
    wrap();
    selectIndex = selectIndexRow * countColumns + selectIndexColumn;
    // With no fixed buttons the bottom row is empty: row 4, column 0 gives 20, equal to the size,
    // and the first button is taken instead.
    if (selectIndex >= static_cast<int>(buttons.size())) {
        selectIndex = 0;
    }
    selectButton = buttons[static_cast<std::size_t>(selectIndex)];
    // The grid announces without asking whether the buttons are active.
    cursor.announce(selectButton, buttons, false);
    GridCursor::clickSubmitOrCancel(selectButton, CancelButton);
}

void LevelsButtons::FocusCell(int index) {
    if (index < 0 || index >= static_cast<int>(buttons.size())) {
        return;
    }
    selectIndexRow = index / countColumns;
    selectIndexColumn = index % countColumns;
}

int LevelsButtons::rowLength(int row) const {
    return row > countRows - 2 ? static_cast<int>(ButtonsStatic.size()) : countColumns;
}

void LevelsButtons::wrap() {
    // The row first, then the column within the row it landed on.
    if (selectIndexRow < 0) {
        selectIndexRow = countRows - 1;
    } else if (selectIndexRow > countRows - 1) {
        selectIndexRow = 0;
    }
    if (selectIndexColumn < 0) {
        selectIndexColumn = countColumns - 1;
    }
    if (selectIndexColumn > rowLength(selectIndexRow) - 1) {
        selectIndexColumn = 0;
    }
}

}  // namespace velmora
