// A colour as Tiled writes it: "#RRGGBB" or "#AARRGGBB", 8 bits a channel.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/render/color.hpp"

namespace engine {

struct TiledColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr bool operator==(const TiledColor&) const = default;

    // Nothing when `text` is not one of Tiled's two forms.
    static std::optional<TiledColor> parse(std::string_view text);

    engine::Color toColor() const;
};

}  // namespace engine
