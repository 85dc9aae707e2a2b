// Pictures as PNG files, read into memory as 32-bit pixels (0xAARRGGBB):
// what picture tests compare a frame with.
#pragma once

#include <string>

#include "platform/render/pixel_image.hpp"

namespace engine {

class PngFile {
  public:
    // False, with `error` set to one line, when the file cannot be read as a picture.
    static bool read(const std::string& path, PixelImage& image, std::string& error);
};

}  // namespace engine
