#include "platform/render/canvas_viewport.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.hpp"

namespace engine {

CanvasViewport CanvasViewport::fit(float outputWidth, float outputHeight) {
    CanvasViewport v;
    if (!(outputWidth > 0.0f) || !(outputHeight > 0.0f)) {
        // A minimised window has no area; keep a usable mapping.
        return v;
    }
    v.scale = std::min(outputWidth / Camera::kCanvasWidth, outputHeight / Camera::kCanvasHeight);
    v.width = Camera::kCanvasWidth * v.scale;
    v.height = Camera::kCanvasHeight * v.scale;
    // Whole pixels keep the bars' edges and the text crisp.
    v.offsetX = std::floor((outputWidth - v.width) * 0.5f);
    v.offsetY = std::floor((outputHeight - v.height) * 0.5f);
    return v;
}

}  // namespace engine
