// The parts of the output that opaque pictures laid down later will cover
// for certain, in cells of 16 x 16 pixels: walking a frame's drawing from
// the front to the back, a picture behind them can be left out, since
// nothing of it would show. A cell counts as covered only when one opaque
// rectangle covers all of it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/pixel_rect.hpp"

namespace engine {

class OcclusionGrid {
  public:
    static constexpr int kCell = 16;

    // An output of that size, nothing covered.
    void reset(int width, int height);
    // Every pixel of `r` (within the output) is covered; false for an empty `r`.
    bool covers(const PixelRect& r) const;
    // Marks the cells that lie wholly inside the opaque rectangle `r`.
    void cover(const PixelRect& r);

  private:
    int width_ = 0;
    int height_ = 0;
    int cols_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> cells_;
};

}  // namespace engine
