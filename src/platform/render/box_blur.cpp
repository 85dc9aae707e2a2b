/*
 * Shrinks and blurs pictures by averaging pixels channel by channel. Both jobs add pixels into a
 * four-channel Sum and turn it back into a pixel with mean. downsample sums each block afresh,
 * while boxBlur runs blurLine over the rows and then the columns, sliding one sum along the line
 * so that the cost per pixel does not grow with the radius.
 */
#include "platform/render/box_blur.hpp"

#include <algorithm>
#include <array>

namespace engine {

namespace {

using Sum = std::array<std::uint32_t, 4>;

void add(Sum& s, std::uint32_t px) {
    for (int c = 0; c < 4; ++c) {
        // The channels are handled alike, so their order within the pixel does not matter.
        s[c] += (px >> (c * 8)) & 0xFFu;
    }
}

void subtract(Sum& s, std::uint32_t px) {
    for (int c = 0; c < 4; ++c) {
        s[c] -= (px >> (c * 8)) & 0xFFu;
    }
}

std::uint32_t mean(const Sum& s, std::uint32_t count) {
    std::uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3,
        // where plain division would give 2. Without it repeated passes would darken the picture.
        out |= ((s[c] + count / 2) / count) << (c * 8);
    }
    return out;
}

// One running-sum box pass over `count` pixels spaced `stride` apart; the edge
// pixels repeat beyond the ends so the border does not darken.
void blurLine(std::uint32_t* line, int count, int stride, int radius,
              std::vector<std::uint32_t>& tmp) {
    tmp.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The line is overwritten as the window moves, so the original values are read from this
        // copy.
        tmp[static_cast<std::size_t>(i)] = line[static_cast<std::ptrdiff_t>(i) * stride];
    }
    auto at = [&](int i) { return tmp[static_cast<std::size_t>(std::clamp(i, 0, count - 1))]; };
    Sum sum{};
    // Fills the window for pixel 0. With radius 2 it holds pixels 0, 0, 0, 1 and 2, the first
    // repeated for the places before the line.
    for (int i = -radius; i <= radius; ++i) {
        add(sum, at(i));
    }
    const auto window = static_cast<std::uint32_t>(2 * radius + 1);
    for (int i = 0; i < count; ++i) {
        line[static_cast<std::ptrdiff_t>(i) * stride] = mean(sum, window);
        // Moves the window on by one: the leftmost pixel leaves and the next on the right enters.
        // Both go through the same clamp, so what was added is what gets subtracted.
        subtract(sum, at(i - radius));
        add(sum, at(i + radius + 1));
    }
}

}  // namespace

PixelImage downsample(const PixelImage& source, int factor) {
    PixelImage out;
    downsample(source, factor, out);
    return out;
}

void downsample(const PixelImage& source, int factor, PixelImage& out) {
    factor = std::max(1, factor);
    // Division drops leftover pixels: a width of 5 at factor 2 gives 2, and the last column is not
    // read. A source narrower than the factor still gives one pixel, averaged over what is there.
    out.width = std::max(1, source.width / factor);
    out.height = std::max(1, source.height / factor);
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                      0);
    if (source.pixels.empty()) {
        return;
    }
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            Sum sum{};
            std::uint32_t n = 0;
            for (int sy = y * factor; sy < std::min(source.height, (y + 1) * factor); ++sy) {
                for (int sx = x * factor; sx < std::min(source.width, (x + 1) * factor); ++sx) {
                    add(sum, source.pixels[static_cast<std::size_t>(sy) *
                                               static_cast<std::size_t>(source.width) +
                                           static_cast<std::size_t>(sx)]);
                    ++n;
                }
            }
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                       static_cast<std::size_t>(x)] = n > 0 ? mean(sum, n) : 0;
        }
    }
}

void boxBlur(PixelImage& image, int radius, int passes) {
    std::vector<std::uint32_t> line;
    boxBlur(image, radius, passes, line);
}

void boxBlur(PixelImage& image, int radius, int passes, std::vector<std::uint32_t>& tmp) {
    if (radius <= 0 || image.width <= 0 || image.height <= 0 || image.pixels.empty()) {
        return;
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < image.height; ++y) {
            blurLine(image.pixels.data() + static_cast<std::ptrdiff_t>(y) * image.width,
                     image.width, 1, radius, tmp);
        }
        for (int x = 0; x < image.width; ++x) {
            // A column's neighbours lie one row apart, so the image width is the stride.
            blurLine(image.pixels.data() + x, image.height, image.width, radius, tmp);
        }
    }
}

}  // namespace engine
