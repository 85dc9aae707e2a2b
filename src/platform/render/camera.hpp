// The view of the world: an orthographic camera centred on its object's
// position. The main camera is the first active one in the scene.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/render/color.hpp"
#include "platform/render/painter.hpp"

namespace engine {

class Scene;

class Camera final : public Component {
  public:
    using ListedAs = Camera;

    static constexpr float kCanvasWidth = 1280.0f;
    static constexpr float kCanvasHeight = 720.0f;

    // Half the visible height in world units.
    float orthographicSize = 9.0f;
    Color backgroundColor = Color::hex(0x8fd3ff);

    float pixelsPerUnit() const { return kCanvasHeight / (2.0f * orthographicSize); }
    // World units (y up) to canvas pixels (y down).
    Affine worldToCanvas() const;
    Vec2 worldToCanvasPoint(Vec2 world) const { return worldToCanvas().apply(world); }
    // The world rectangle the camera sees.
    Rect visibleWorldRect() const;

    static Camera* main(const Scene& scene);
};

}  // namespace engine
