// Lays kept tiles straight into the pixels of the software renderer's
// output: a row copied, a row filled with one colour, or a row blended by
// its pixels' alpha exactly as SDL's software renderer blends them (the
// same sums, so the pictures are the same to the bit), four pixels at a time.
// Laying a tile through SDL costs the software renderer a good deal more
// than its pixels: a copy of a rectangle set up for every tile, and a blend
// a pixel at a time. All pixels are 32 bits, 8 to a channel, alpha (or
// nothing) in the top byte. Private to the platform.
#pragma once

#include <cstdint>

namespace engine {

class TileCompositor {
  public:
    // A block of pixels: its first row, and the pixels from one row to the next.
    struct Pixels {
        std::uint32_t* at = nullptr;
        int pitch = 0;
    };
    struct ConstPixels {
        const std::uint32_t* at = nullptr;
        int pitch = 0;
    };

    static void copy(Pixels to, ConstPixels from, int width, int height);
    // Row j of `to` all in from[j * fromPitch].
    static void fill(Pixels to, ConstPixels column, int width, int height);
    // `from` over `to` by the alpha of `from`'s pixels.
    static void blend(Pixels to, ConstPixels from, int width, int height);
    // One pixel of `s` over `d`, as blend does it.
    static std::uint32_t blendPixel(std::uint32_t d, std::uint32_t s);
};

}  // namespace engine
