// The level-selection grid: twenty level buttons made from a template when
// the panel is first shown, with their locks and stars from the player's
// progress, and a bottom row of fixed buttons. A remote, a controller or the
// keyboard moves a highlight over the grid on every device.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/button.hpp"

namespace velmora {

class LevelsButtons : public engine::Component {
  public:
    static constexpr int countColumns = 5;
    static constexpr int countRows = 5;  // the bottom row of fixed buttons included

    engine::PrefabRef ButtonTemplate;
    engine::Vec2 StartPosition;
    int startIndex = 0;
    std::vector<engine::Ref<engine::Button>> ButtonsStatic;
    engine::Ref<engine::Button> CancelButton;

    void start() override;
    void onEnable() override;
    void update() override;

    const std::vector<engine::Ref<engine::Button>>& Buttons() const { return buttons; }
    int SelectedIndex() const { return selectIndex; }
    engine::Button* SelectedButton() const { return selectButton.get(); }

  private:
    void buildGrid();
    void readDirections();
    void wrap();
    int rowLength(int row) const;
    void announceHighlight();
    void handleSubmitAndCancel();

    std::vector<engine::Ref<engine::Button>> buttons =
        std::vector<engine::Ref<engine::Button>>(countColumns * (countRows - 1));
    int selectIndexRow = 0;
    int selectIndexColumn = 0;
    int selectIndex = 0;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Button> prevButton;
    bool isPressed = false;
    bool isLock = false;
};

}  // namespace velmora
