// A line of text in the interface.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/render/color.hpp"
#include "platform/render/painter.hpp"

namespace engine {

class Label final : public Component {
  public:
    std::string text;
    float fontSize = 28.0f;  // canvas pixels
    Color color = Color::white();
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // A text wider than the label's box is drawn smaller until it fits, for
    // texts that are written elsewhere than the layout (the tips).
    bool shrinkToFit = false;

    void setText(std::string t) { text = std::move(t); }
};

}  // namespace engine
