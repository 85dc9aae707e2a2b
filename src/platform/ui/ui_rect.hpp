// The rectangle of an interface element in the 1280x720 reference canvas.
// The element is centred on its object's position, which is in canvas pixels
// relative to its parent element's centre, x right and y up (the canvas
// root's centre is the middle of the screen).
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/render/painter.hpp"

namespace engine {

class UiRect : public Component {
  public:
    Vec2 size{100.0f, 40.0f};

    // Centre in canvas pixels (origin top left, y down).
    Vec2 canvasCenter() const;
    Rect canvasRect() const;
};

}  // namespace engine
