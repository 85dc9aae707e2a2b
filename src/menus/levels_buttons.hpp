// The level-selection grid: twenty level buttons made from a template when
// the panel is first shown, with their locks and stars from the player's
// progress, and a bottom row of fixed buttons. A remote, a controller or the
// keyboard moves a highlight over the grid on every device.
#pragma once

#include <vector>

#include "menus/grid_cursor.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"

namespace velmora {

class LevelChoice;

class LevelsButtons : public engine::Component {
  public:
    static constexpr int countColumns = 5;
    static constexpr int countRows = 5;  // the bottom row of fixed buttons included

    engine::PrefabRef ButtonTemplate;
    engine::Vec2 StartPosition;
    // Units between two rows' middles: 50, or more on a small touch screen,
    // where each button needs a fingertip's room.
    float RowStep = 50.0f;
    int startIndex = 0;
    std::vector<engine::Ref<engine::Button>> ButtonsStatic;
    engine::Ref<engine::Button> CancelButton;
    // The panel's line that tells what a locked level needs (may be unset).
    engine::Ref<engine::Label> Notice;
    // Whether a chosen level is played, practised or watched (may be unset).
    engine::Ref<LevelChoice> Choice;

    void start() override;
    void onEnable() override;
    void update() override;

    const std::vector<engine::Ref<engine::Button>>& Buttons() const { return buttons; }
    // Moves the highlight to the cell at `index` of Buttons().
    void FocusCell(int index);
    int SelectedIndex() const { return selectIndex; }
    engine::Button* SelectedButton() const { return selectButton.get(); }

  private:
    void buildGrid();
    bool holdsTheFocus() const;
    void wrap();
    int rowLength(int row) const;

    std::vector<engine::Ref<engine::Button>> buttons =
        std::vector<engine::Ref<engine::Button>>(countColumns * (countRows - 1));
    int selectIndexRow = 0;
    int selectIndexColumn = 0;
    int selectIndex = 0;
    engine::Ref<engine::Button> selectButton;
    // The press latch and the button last announced (the highlight's prevButton).
    GridCursor cursor;
    bool isLock = false;
};

}  // namespace velmora
