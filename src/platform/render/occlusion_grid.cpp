#include "platform/render/occlusion_grid.hpp"

#include <algorithm>

namespace engine {

void OcclusionGrid::reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    cols_ = (width_ + kCell - 1) / kCell;
    rows_ = (height_ + kCell - 1) / kCell;
    cells_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), 0);
}

bool OcclusionGrid::covers(const PixelRect& r) const {
    const PixelRect in = r.intersected({0, 0, width_, height_});
    if (in.empty()) {
        return false;
    }
    // Every cell the rectangle touches.
    const int c0 = in.x / kCell;
    const int r0 = in.y / kCell;
    const int c1 = (in.right() - 1) / kCell;
    const int r1 = (in.bottom() - 1) / kCell;
    for (int row = r0; row <= r1; ++row) {
        const std::uint8_t* line = cells_.data() + static_cast<std::ptrdiff_t>(row) * cols_;
        for (int col = c0; col <= c1; ++col) {
            if (line[col] == 0) {
                return false;
            }
        }
    }
    return true;
}

void OcclusionGrid::cover(const PixelRect& r) {
    const PixelRect in = r.intersected({0, 0, width_, height_});
    if (in.empty()) {
        return;
    }
    // Cells wholly inside; the last cells of the output may be cut short by
    // its edge, and count as inside when the rectangle reaches that edge.
    const int c0 = (in.x + kCell - 1) / kCell;
    const int r0 = (in.y + kCell - 1) / kCell;
    const int c1 = in.right() == width_ ? cols_ : in.right() / kCell;
    const int r1 = in.bottom() == height_ ? rows_ : in.bottom() / kCell;
    for (int row = r0; row < r1; ++row) {
        std::uint8_t* line = cells_.data() + static_cast<std::ptrdiff_t>(row) * cols_;
        for (int col = c0; col < c1; ++col) {
            line[col] = 1;
        }
    }
}

}  // namespace engine
