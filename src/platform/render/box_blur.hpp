// A blur for pictures in memory (32-bit pixels, four 8-bit channels): the
// pause menu's backdrop is the level picture shrunk and blurred this way.
// Three box passes in each direction come close to a gaussian.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/pixel_image.hpp"

namespace engine {

// The picture shrunk by `factor` in each direction, each pixel the mean of its block.
PixelImage downsample(const PixelImage& source, int factor);
// The same into `out`, whose pixels keep their room from call to call.
void downsample(const PixelImage& source, int factor, PixelImage& out);

// Blurs in place with `passes` box passes of `radius` pixels in each direction.
void boxBlur(PixelImage& image, int radius, int passes = 3);
// The same with a working line kept by the caller, so that blurring every
// frame allocates nothing once warm.
void boxBlur(PixelImage& image, int radius, int passes, std::vector<std::uint32_t>& line);

}  // namespace engine
