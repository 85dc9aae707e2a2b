/*
 * Keeps a coverage bitmap, one row of 64-bit words per pixel row, so that a span is marked or
 * tested a word at a time. A reset sizes and clears it; after that cover() adds rectangles, and
 * the queries see only what was added before them.
 */
#include "platform/render/occlusion_grid.hpp"

#include <algorithm>

namespace engine {

namespace {

// The bits of columns [from, to) that fall in the word holding column `word * 64`.
std::uint64_t columns(int word, int from, int to) {
    // Columns 60 to 70 give lo = 60, hi = 64 in word 0 (its top four bits) and lo = 0, hi = 6 in
    // word 1 (its low six).
    const int lo = std::max(from - word * 64, 0);
    const int hi = std::min(to - word * 64, 64);
    if (hi <= lo) {
        return 0;
    }
    // Shifting a 64-bit value by 64 is undefined, so a full word gets its own case. lo needs none:
    // it is below hi and so at most 63.
    const std::uint64_t upToHi = hi == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << hi) - 1;
    return upToHi & ~((std::uint64_t{1} << lo) - 1);
}

}  // namespace

void OcclusionGrid::reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    wordsPerRow_ = (width_ + 63) / 64;
    bits_.assign(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(height_), 0);
}

bool OcclusionGrid::rowCovered(int y, int from, int to) const {
    // The caller must pass a row inside the grid and a span clipped to its width; nothing is
    // checked here.
    const std::uint64_t* row = bits_.data() + static_cast<std::ptrdiff_t>(y) * wordsPerRow_;
    for (int w = from / 64; w <= (to - 1) / 64; ++w) {
        const std::uint64_t want = columns(w, from, to);
        if ((row[w] & want) != want) {
            return false;
        }
    }
    return true;
}

bool OcclusionGrid::covers(const PixelRect& r) const {
    const PixelRect in = r.intersected({0, 0, width_, height_});
    if (in.empty()) {
        return false;
    }
    for (int y = in.y; y < in.bottom(); ++y) {
        if (!rowCovered(y, in.x, in.right())) {
            return false;
        }
    }
    return true;
}

PixelRect OcclusionGrid::uncoveredRows(const PixelRect& r) const {
    const PixelRect in = r.intersected({0, 0, width_, height_});
    if (in.empty() || in.x != r.x || in.w != r.w) {
        return r;  // reaches out of the output, where nothing covers it
    }
    int top = r.y;
    int bottom = r.bottom();
    // Rows beyond the output's top or bottom edge are not drawn anyway.
    while (top < bottom && (top < 0 || top >= height_ || rowCovered(top, r.x, r.right()))) {
        ++top;
    }
    while (bottom > top &&
           (bottom - 1 >= height_ || bottom - 1 < 0 || rowCovered(bottom - 1, r.x, r.right()))) {
        --bottom;
    }
    // When all rows are covered, top has met bottom and the height is 0.
    return {r.x, top, r.w, bottom - top};
}

void OcclusionGrid::cover(const PixelRect& r) {
    const PixelRect in = r.intersected({0, 0, width_, height_});
    if (in.empty()) {
        return;
    }
    const int w0 = in.x / 64;
    // right() is exclusive, so the last column is one less; a rectangle ending at 64 stays in word
    // 0.
    const int w1 = (in.right() - 1) / 64;
    for (int y = in.y; y < in.bottom(); ++y) {
        std::uint64_t* row = bits_.data() + static_cast<std::ptrdiff_t>(y) * wordsPerRow_;
        for (int w = w0; w <= w1; ++w) {
            row[w] |= columns(w, in.x, in.right());
        }
    }
}

}  // namespace engine
