// Turns the pointer into button notifications: "OnHover" true/false when the
// pointer enters or leaves the top-most button under it, "OnClick" when it is
// pressed and released on the same button, press/release for held buttons.
// One per interface, on the canvas object.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace engine {

class Button;

class UiEventSystem : public Component {
  public:
    void update() override;

    // While something covers the whole screen (an ad), the interface below gets no pointer.
    static void setBlocked(bool blocked);
    static bool blocked();

  private:
    Ref<Button> hovered_;
    Ref<Button> pressed_;
};

}  // namespace engine
