// What a painter reads from the drawn object's renderer: the main texture
// offset by which a repeating layer is scrolled.
#pragma once

#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"

namespace velmora {

// The object's renderer's material offset; (0, 0) without a renderer.
engine::Vec2 mainTextureOffset(const engine::GameObject& object);

}  // namespace velmora
