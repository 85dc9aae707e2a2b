/*
 * Names a layer for messages and looks up its tiles by column and row.
 */
#include "platform/tiled/tiled_layer.hpp"

namespace engine {

std::string TiledLayer::describe() const {
    std::string text = "layer ";
    if (id != 0) {
        text += std::to_string(id) + " ";
    }
    return text + "\"" + name + "\"";
}

std::uint32_t TiledLayer::gidAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) {
        return 0;
    }
    // With a width of 10, column 3 of row 2 is index 23. The range check protects this only while
    // the vector holds width x height entries.
    return gids[static_cast<std::size_t>(row) * width + column];
}

TiledFlips TiledLayer::flipsAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) {
        return {};
    }
    return flips[static_cast<std::size_t>(row) * width + column];
}

}  // namespace engine
