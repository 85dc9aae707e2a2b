// A bar showing a value from 0 to 1; larger values are held at 1.
#pragma once

#include <algorithm>

#include "platform/engine/component.hpp"
#include "platform/render/color.hpp"

namespace engine {

class Slider final : public Component {
  public:
    Color fillColor = Color::hex(0xffd54f);
    Color backColor = Color::hex(0x37474f, 0.8f);

    float value() const { return value_; }
    void setValue(float v) { value_ = std::clamp(v, 0.0f, 1.0f); }

  private:
    float value_ = 0.0f;
};

}  // namespace engine
