// What the grid screens share: a highlight moved one cell per press of a
// direction (held directions move once until both axes rest), the hover
// announcements when the highlight changes, and the "Submit"/"Cancel" clicks.
#pragma once

#include <vector>

#include "platform/engine/ref.hpp"
#include "platform/ui/button.hpp"

namespace velmora {

class GridCursor {
  public:
    // Reads the raw axes and moves the cell: each direction is tested by
    // itself, so a diagonal moves on both axes at once.
    void readDirections(int& row, int& column);

    // Sends "OnHover" true to `selected` and false to every other button,
    // when the highlight differs from the one last announced. With
    // `onlyActive` the notifications skip buttons that are inactive or disabled.
    void announce(const engine::Ref<engine::Button>& selected,
                  const std::vector<engine::Ref<engine::Button>>& buttons, bool onlyActive);
    void forgetAnnounced() { announced_.reset(); }

    // The pointer and the grid share the one highlight. A button of the grid
    // that the pointer lit becomes the grid's cell (so "Submit" clicks what
    // is lit); when the pointer leaves it for no button, the grid lights its
    // cell again at the next announcement.
    // True when the cell was taken from the focus this frame.
    bool followPointer(const std::vector<engine::Ref<engine::Button>>& buttons, int columns,
                       int& row, int& column);

    // "Submit" clicks the highlighted button, otherwise "Cancel" the cancel
    // button; nothing while a full-screen ad covers the screen, and nothing
    // on a button shown only a moment ago (see Button::takesPresses).
    static void clickSubmitOrCancel(const engine::Ref<engine::Button>& selected,
                                    const engine::Ref<engine::Button>& cancel);

  private:
    engine::Ref<engine::Button> announced_;
    bool isPressed_ = false;
};

}  // namespace velmora
