/*
 * Maps an orthographic view onto the fixed canvas. The transform and the visible rectangle both
 * come from the object's position and orthographicSize, so they describe the same view.
 */
#include "platform/render/camera.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/transform.hpp"

namespace engine {

Affine Camera::worldToCanvas() const {
    float ppu = pixelsPerUnit();
    Vec2 eye = transform().position().xy();
    Affine t;
    t.a = ppu;
    t.d = -ppu;  // world y points up, canvas y points down
    t.tx = kCanvasWidth * 0.5f - eye.x * ppu;
    // With the eye at y = 2 and 40 pixels per unit, ty is 360 + 80 = 440, and world y 2 lands at
    // 440 - 80 = 360, the middle of the canvas.
    t.ty = kCanvasHeight * 0.5f + eye.y * ppu;
    return t;
}

Rect Camera::visibleWorldRect() const {
    float halfH = orthographicSize;
    float halfW = orthographicSize * kCanvasWidth / kCanvasHeight;
    Vec2 eye = transform().position().xy();
    return {eye.x - halfW, eye.y - halfH, 2.0f * halfW, 2.0f * halfH};
}

Camera* Camera::main(const Scene& scene) {
    for (Camera* camera : scene.listed<Camera>()) {
        if (!camera->destroyed() && !camera->gameObject().destroyed()) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace engine
