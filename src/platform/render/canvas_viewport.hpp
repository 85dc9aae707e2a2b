// Where the 1280x720 reference canvas sits in a window's output pixels: scaled
// to fit, centred, with black bars on the two sides that are too long.
#pragma once

#include "platform/engine/math.hpp"

namespace engine {

struct CanvasViewport {
    float scale = 1.0f;  // output pixels per canvas pixel
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float width = 1280.0f;  // the canvas area in output pixels
    float height = 720.0f;

    static CanvasViewport fit(float outputWidth, float outputHeight);

    Vec2 toOutput(Vec2 canvas) const {
        return {canvas.x * scale + offsetX, canvas.y * scale + offsetY};
    }
    Vec2 toCanvas(Vec2 output) const {
        return {(output.x - offsetX) / scale, (output.y - offsetY) / scale};
    }
};

}  // namespace engine
