// A panel: a coloured rectangle behind its children. `alpha` fades the panel
// and everything under it; the component's enabled flag switches its own
// background (and its blocking of the pointer) on and off.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/render/color.hpp"

namespace engine {

class Panel final : public Component {
  public:
    Color color = Color::clear();
    float alpha = 1.0f;
    float cornerRadius = 0.0f;
    Color outline = Color::clear();
    float outlineWidth = 0.0f;
};

}  // namespace engine
