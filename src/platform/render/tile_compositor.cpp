/*
 * Copies, fills or blends rectangles of 32-bit pixels row by row, keeping no state between calls.
 * Blending goes through blendRow, which works on four pixels at a time where SSE2 is available and
 * otherwise calls blendPixel for each. Both paths must give identical results, since one row can
 * mix them, so a change to the sums in one belongs in the other too.
 */
#include "platform/render/tile_compositor.hpp"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

#if defined(__SSE2__)
// Four pixels at once, the same sums in lanes of 16 bits.
void blendRow(std::uint32_t* to, const std::uint32_t* from, int width) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i allFF = _mm_set1_epi16(0xFF);
    // The alpha lane of each pixel takes the source's full share.
    const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m128i opaque = _mm_set1_epi32(0xFF);
    int i = 0;
    for (; i + 4 <= width; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i none = _mm_cmpeq_epi32(a, zero);
        const __m128i full = _mm_cmpeq_epi32(a, opaque);
        if (_mm_movemask_epi8(none) == 0xFFFF) {
            continue;
        }
        auto half = [&](__m128i s16, __m128i d16) {
            // Copies each pixel's alpha into its four lanes. The XOR with 0xFF gives 255 - a, and
            // the OR then raises the source's factor to 255 in the alpha lane only, so the inverse
            // has to be taken first. Products reach at most 255 * 255 = 65025, which fits an
            // unsigned 16-bit lane.
            __m128i alpha = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
            alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
            const __m128i inverse = _mm_xor_si128(alpha, allFF);
            alpha = _mm_or_si128(alpha, alphaLane);
            const __m128i sp = _mm_srli_epi16(_mm_mullo_epi16(s16, alpha), 8);
            const __m128i dp = _mm_srli_epi16(_mm_mullo_epi16(d16, inverse), 8);
            return _mm_add_epi16(sp, dp);
        };
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        __m128i mixed = _mm_packus_epi16(lo, hi);
        // Fully clear and fully opaque pixels bypass the sums, which would darken them: 200 at
        // alpha 255 gives (200 * 255) >> 8 = 199. The masks pick the old or the new pixel
        // unchanged, as blendPixel's early returns do.
        mixed = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(none, full), mixed),
                             _mm_or_si128(_mm_and_si128(none, d), _mm_and_si128(full, s)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), mixed);
    }
    // Takes the up to three pixels left over; a row of 10 has its last two done here.
    for (; i < width; ++i) {
        to[i] = TileCompositor::blendPixel(to[i], from[i]);
    }
}
#else
void blendRow(std::uint32_t* to, const std::uint32_t* from, int width) {
    for (int i = 0; i < width; ++i) {
        to[i] = TileCompositor::blendPixel(to[i], from[i]);
    }
}
#endif

}  // namespace

// With alpha 128, a source channel of 200 over 100 gives 100 + 49 = 149. The top byte, 128 over
// 255, gives 127 + 126 = 253, so an opaque destination does not keep 255 there.
std::uint32_t TileCompositor::blendPixel(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    if (a == 0) {
        return d;
    }
    if (a == 255) {
        return s;
    }
    // Each side's share rounded down on its own, as SDL's blender has it.
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The alpha byte takes the source's whole, as SDL's blender has it.
        const std::uint32_t share = shift == 24 ? 255 : a;
        const std::uint32_t dc = (d >> shift) & 0xFFu;
        const std::uint32_t sc = (s >> shift) & 0xFFu;
        const std::uint32_t c =
            std::min<std::uint32_t>(255, ((sc * share) >> 8) + ((dc * (255 - a)) >> 8));
        out |= c << shift;
    }
    return out;
}

// The pitch counts pixels, not bytes, because it steps a 32-bit pointer. Nothing is clipped: the
// caller must keep the rectangle inside both blocks, width must not be negative, and the rows must
// not overlap, as memcpy requires.
void TileCompositor::copy(Pixels to, ConstPixels from, int width, int height) {
    const auto bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    for (int j = 0; j < height; ++j) {
        std::memcpy(to.at + static_cast<std::ptrdiff_t>(j) * to.pitch,
                    from.at + static_cast<std::ptrdiff_t>(j) * from.pitch, bytes);
    }
}

// Only one pixel per row is read from the column: with a column pitch of 64, rows 0, 1 and 2 take
// at[0], at[64] and at[128].
void TileCompositor::fill(Pixels to, ConstPixels column, int width, int height) {
    for (int j = 0; j < height; ++j) {
        std::uint32_t* row = to.at + static_cast<std::ptrdiff_t>(j) * to.pitch;
        std::fill(row, row + width, column.at[static_cast<std::ptrdiff_t>(j) * column.pitch]);
    }
}

void TileCompositor::blend(Pixels to, ConstPixels from, int width, int height) {
    for (int j = 0; j < height; ++j) {
        blendRow(to.at + static_cast<std::ptrdiff_t>(j) * to.pitch,
                 from.at + static_cast<std::ptrdiff_t>(j) * from.pitch, width);
    }
}

}  // namespace engine
