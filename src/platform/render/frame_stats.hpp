// What drawing one frame cost the graphics library: the measures of the
// frame profiler (draw calls, triangles, overdraw), what the kept pictures
// saved and hold, and where the frame's drawing time went.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// The parts of a frame's drawing the profiler tells apart: the kept
// pictures' tiles laid down (and the clearing behind them), the art painted
// anew every frame (the hero, candies, creatures, particles, trails) and the
// interface drawn over the world (all of it, kept or painted).
enum class FramePart : std::uint8_t { KeptTiles, AnimatedArt, Interface };
inline constexpr std::size_t kFrameParts = 3;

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
    // The frame was queued just as the last one, which the output still
    // shows: nothing was drawn again.
    bool unchanged = false;

    struct Part {
        std::int64_t drawCalls = 0;
        double coveredPixels = 0.0;
        // Spent in the graphics library's drawing calls.
        double seconds = 0.0;
    };
    std::array<Part, kFrameParts> parts{};
    // Spent painting the kept pictures' new tiles.
    double makingSeconds = 0.0;
    // Spent handing the finished frame to the screen.
    double presentSeconds = 0.0;
    // What the kept pictures hold once the frame is drawn: the textures'
    // bytes, and the tiles that need none (empty ones, and those of one
    // colour, which are filled in).
    std::int64_t keptBytes = 0;
    std::int64_t keptBudgetBytes = 0;

    Part& part(FramePart p) { return parts[static_cast<std::size_t>(p)]; }
    const Part& part(FramePart p) const { return parts[static_cast<std::size_t>(p)]; }
    // How many times over the canvas was covered.
    double overdraw() const { return canvasPixels > 0.0 ? coveredPixels / canvasPixels : 0.0; }
};

}  // namespace engine
