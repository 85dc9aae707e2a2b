// The flip flags that Tiled keeps in the top bits of a global tile id, and the
// split of a written id into the tile's id and its flips.
#pragma once

#include <cstdint>

namespace engine {

struct TiledFlips {
    bool horizontal = false;
    bool vertical = false;
    // Swaps x and y before the other two flips; with them it rotates a tile.
    bool diagonal = false;

    constexpr bool operator==(const TiledFlips&) const = default;
};

inline constexpr std::uint32_t kTiledFlipHorizontal = 0x80000000u;
inline constexpr std::uint32_t kTiledFlipVertical = 0x40000000u;
inline constexpr std::uint32_t kTiledFlipDiagonal = 0x20000000u;
// Only hexagonal maps use it, but Tiled may still write it, so it is cleared too.
inline constexpr std::uint32_t kTiledRotateHex120 = 0x10000000u;
inline constexpr std::uint32_t kTiledFlagBits =
    kTiledFlipHorizontal | kTiledFlipVertical | kTiledFlipDiagonal | kTiledRotateHex120;

struct TiledGid {
    std::uint32_t gid = 0;  // 0 is no tile
    TiledFlips flips;
};

constexpr TiledGid splitTiledGid(std::uint32_t written) {
    return {written & ~kTiledFlagBits,
            {(written & kTiledFlipHorizontal) != 0, (written & kTiledFlipVertical) != 0,
             (written & kTiledFlipDiagonal) != 0}};
}

}  // namespace engine
