// How far apart two pixels of a picture are: the largest difference of their
// red, green and blue channels, 0 to 255. Picture tests judge colours by it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace engine::testing {

inline int channelGap(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFFu) -
                                         static_cast<int>((b >> shift) & 0xFFu)));
    }
    return worst;
}

}  // namespace engine::testing
