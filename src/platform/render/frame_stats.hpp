// What drawing one frame cost the graphics library: the measures of the
// frame profiler (draw calls, triangles, overdraw) and what the kept
// pictures saved.
#pragma once

#include <cstdint>

namespace engine {

struct FrameStats {
    // Batches of triangles and copies handed to the graphics library.
    std::int64_t drawCalls = 0;
    // The calls of the same frame on a renderer that blends every triangle
    // (the graphics cards' renderers): SDL's software renderer gets opaque
    // and blended triangles in calls of their own.
    std::int64_t gpuDrawCalls = 0;
    std::int64_t triangles = 0;
    // Output pixels covered by what was drawn, counted as often as they were covered.
    double coveredPixels = 0.0;
    // The canvas in output pixels.
    double canvasPixels = 0.0;
    // Tiles of kept pictures laid down, and left out behind opaque ones in front.
    std::int64_t keptTiles = 0;
    std::int64_t hiddenTiles = 0;
    // Tiles of kept pictures made (drawn into textures) this frame.
    std::int64_t tilesMade = 0;

    // How many times over the canvas was covered.
    double overdraw() const { return canvasPixels > 0.0 ? coveredPixels / canvasPixels : 0.0; }
};

}  // namespace engine
