/*
 * Joins the parts of a map error into one line and returns the exception without throwing it.
 */
#include "platform/tiled/tiled_error.hpp"

#include <string>

namespace engine {

TiledError TiledError::at(std::string_view file, std::string_view owner, std::string_view message) {
    std::string line;
    line.reserve(file.size() + owner.size() + message.size() + 4);
    line.append(file).append(": ");
    if (!owner.empty()) {
        line.append(owner).append(": ");
    }
    line.append(message);
    for (char& c : line) {
        // Without the cast, UTF-8 bytes would be negative where char is signed and turn into
        // spaces.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    return TiledError(line);
}

}  // namespace engine
