#include "platform/tiled/tiled_tileset.hpp"

#include <algorithm>

namespace engine {

std::string TiledTileset::describe() const {
    return "tileset \"" + (source.empty() ? name : source) + "\"";
}

const TiledTile* TiledTileset::findTile(int id) const {
    auto it = std::lower_bound(tiles.begin(), tiles.end(), id,
                               [](const TiledTile& tile, int wanted) { return tile.id < wanted; });
    if (it == tiles.end() || it->id != id) {
        return nullptr;
    }
    return &*it;
}

bool TiledTileset::contains(std::uint32_t gid) const {
    if (gid < static_cast<std::uint32_t>(firstGid)) {
        return false;
    }
    std::uint32_t local = gid - static_cast<std::uint32_t>(firstGid);
    if (!image.empty()) {
        return local < static_cast<std::uint32_t>(tileCount);
    }
    // A collection of images may have gaps where tiles were removed. The flag
    // bits are cleared, so the local id fits an int.
    return local <= 0x0FFFFFFFu && findTile(static_cast<int>(local)) != nullptr;
}

std::uint32_t TiledTileset::gidSpan() const {
    std::uint32_t span = static_cast<std::uint32_t>(tileCount);
    if (!tiles.empty()) {
        span = std::max(span, static_cast<std::uint32_t>(tiles.back().id) + 1);
    }
    return span;
}

}  // namespace engine
