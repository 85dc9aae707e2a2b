/*
 * Reads a hex colour into 8-bit channels and scales those to floats from 0 to 1.
 */
#include "platform/tiled/tiled_color.hpp"

namespace engine {

namespace {

std::optional<std::uint8_t> hexByte(char high, char low) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    int h = digit(high);
    int l = digit(low);
    if (h < 0 || l < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(h * 16 + l);
}

}  // namespace

std::optional<TiledColor> TiledColor::parse(std::string_view text) {
    // Fixing the length here keeps every pair read below inside the text.
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    // The slots follow the long form, alpha first; the preset 255 makes the short form opaque.
    std::uint8_t bytes[4] = {255, 0, 0, 0};
    bool withAlpha = text.size() == 9;
    // The short form starts at slot 1 and leaves alpha alone. "#80FF0000" fills the slots with
    // 128, 255, 0, 0, which is red 255 with alpha 128.
    std::size_t first = withAlpha ? 0 : 1;
    for (std::size_t i = first; i < 4; ++i) {
        std::size_t at = 1 + (i - first) * 2;
        auto byte = hexByte(text[at], text[at + 1]);
        if (!byte) {
            return std::nullopt;
        }
        bytes[i] = *byte;
    }
    return TiledColor{bytes[1], bytes[2], bytes[3], bytes[0]};
}

engine::Color TiledColor::toColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace engine
