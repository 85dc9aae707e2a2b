// A picture written as a PNG file byte for byte the same every time: 8-bit
// RGBA, unfiltered. For pictures the tests make and keep (the tileset's, the
// levels' contact sheet).
#pragma once

#include <string>

#include "platform/render/pixel_image.hpp"

namespace engine::testing {

std::string encodePng(const PixelImage& image);

}  // namespace engine::testing
