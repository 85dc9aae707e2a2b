// The pixels of the output that opaque pictures laid down later will cover,
// a bit a pixel: walking a frame's drawing from the front to the back, a
// picture behind them can be left out, since nothing of it would show.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/pixel_rect.hpp"

namespace engine {

class OcclusionGrid {
  public:
    // An output of that size, nothing covered.
    void reset(int width, int height);
    // Every pixel of `r` within the output is covered; false when none is.
    bool covers(const PixelRect& r) const;
    // Marks the pixels of the opaque rectangle `r`.
    void cover(const PixelRect& r);
    // `r` less the rows at its top and bottom that are covered all across it.
    PixelRect uncoveredRows(const PixelRect& r) const;

  private:
    bool rowCovered(int y, int from, int to) const;

    int width_ = 0;
    int height_ = 0;
    int wordsPerRow_ = 0;
    std::vector<std::uint64_t> bits_;
};

}  // namespace engine
