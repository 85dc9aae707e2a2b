// The rectangle of an interface element in the 1280x720 reference canvas.
// The element is centred on its object's position, which is in canvas pixels
// relative to its parent element's centre, x right and y up (the canvas
// root's centre is the middle of the screen). An object's local scale scales
// its rectangle and everything below it (a button that pops, a panel that grows).
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/render/painter.hpp"

namespace engine {

class GameObject;

// Where an object's frame lies on the canvas: its centre (canvas pixels, y
// down) and the scale it inherits.
struct UiFrame {
    Vec2 center;
    Vec2 scale{1.0f, 1.0f};

    static constexpr Vec2 kCanvasCenter{640.0f, 360.0f};
    static constexpr Rect kCanvasRect{0.0f, 0.0f, 1280.0f, 720.0f};

    // The frame of the screen itself: every canvas root has it.
    static constexpr UiFrame root() { return {kCanvasCenter, {1.0f, 1.0f}}; }
    // The frame of `object` (a UiCanvas object is a root, whatever its position).
    static UiFrame of(const GameObject& object);
    // The frame of `child` whose parent's frame is this one.
    UiFrame child(const GameObject& child) const;
    // A rectangle of `size` (in the element's own pixels) centred on this frame.
    Rect rectOf(Vec2 size) const;
};

class UiRect final : public Component {
  public:
    Vec2 size{100.0f, 40.0f};

    // Centre in canvas pixels (origin top left, y down).
    Vec2 canvasCenter() const;
    Rect canvasRect() const;
};

}  // namespace engine
