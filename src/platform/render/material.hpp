// How a renderer's surface is painted: a tint and the placement of its
// texture. Each renderer has its own, so moving one background's texture
// offset leaves the others alone.
#pragma once

#include "platform/engine/math.hpp"
#include "platform/render/color.hpp"

namespace engine {

struct Material {
    Color color = Color::white();
    // In texture widths: the far background scrolls by growing the x offset
    // without bound, so its texture must repeat.
    Vec2 mainTextureOffset;
    Vec2 mainTextureScale{1.0f, 1.0f};
};

}  // namespace engine
