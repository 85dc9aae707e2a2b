// Lets a TV remote work a screen whose buttons are laid out as a grid: a
// direction press moves the highlight one cell (wrapping at the edges),
// "Submit" clicks the highlighted button and "Cancel" clicks the cancel
// button. The highlight is the toolkit's own hover look ("OnHover"), and
// clicks are the toolkit's "OnClick", so buttons react as to a pointer.
// Direction moves run only on a television (or where the app says a
// keyboard or controller stands in for a remote); the two buttons work everywhere.
#pragma once

#include <vector>

#include "menus/grid_cursor.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/button.hpp"

namespace velmora {

class ArrowDetect : public engine::Component {
  public:
    static constexpr const char* kGridError = "nesedi pocet riadkov a stlpcov";

    // Row 0 left to right, then row 1, and so on.
    std::vector<engine::Ref<engine::Button>> Buttons;
    engine::Ref<engine::Button> CancelButton;
    int countColumns = 0;
    int countRows = 0;
    // Shown again, the screen keeps the cell it had instead of going back to
    // the first: after Back the highlight stands on the button the player
    // left it from (the main menu).
    bool RememberSelection = false;
    // A screen that asks a question comes up with nothing lit, so that no
    // press answers for the player: the first direction moves from the first
    // cell as usual, and a first "Submit" only lights this button, which a
    // second one then clicks.
    engine::Ref<engine::Button> FirstAnswer;

    // Direction moves also off a television: on a desktop the keyboard and
    // game controllers take the remote's place (the app switches this on).
    static void SetDirectionNavigation(bool on);

    void start() override;
    void onEnable() override;
    void update() override;

    engine::Button* SelectedButton() const { return selectButton.get(); }
    // Puts the highlight's cell on `button`, if it is one of the grid's: the
    // screen comes back with it lit (with RememberSelection).
    void Select(const engine::Button* button);
    int SelectedRow() const { return selectIndexRow; }
    int SelectedColumn() const { return selectIndexColumn; }

  private:
    void wrap();
    void lightFirstAnswer();

    int selectIndexRow = 0;
    int selectIndexColumn = 0;
    engine::Ref<engine::Button> selectButton;
    // The press latch and the button last announced (the highlight's prevButton).
    GridCursor cursor;
    bool isAndroidTv = false;
    bool unlit = false;  // nothing lit yet (a question's screen)
};

}  // namespace velmora
