// A full-screen blur over the level's picture (behind the pause menu). Its
// enabled flag is the switch; the drawing code applies it.
#pragma once

#include "platform/engine/component.hpp"

namespace engine {

class ScreenBlur final : public Component {
  public:
    using ListedAs = ScreenBlur;

    float strength = 1.0f;  // blur radius, in reference-canvas pixels per pass
    int passes = 3;

    bool active() const { return isActiveAndEnabled(); }
};

}  // namespace engine
