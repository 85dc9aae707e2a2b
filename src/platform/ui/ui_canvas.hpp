// Marks the root of an interface drawn over the world in canvas pixels.
#pragma once

#include "platform/engine/component.hpp"

namespace engine {

class UiCanvas final : public Component {
  public:
    using ListedAs = UiCanvas;
    int sortingOrder = 0;  // higher draws later (on top)
};

}  // namespace engine
