// What a painter reads from the drawn object's renderer: how its repeating
// picture is laid out, in the terms of a texture on a quad.
#pragma once

#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"

namespace velmora {

// The object's renderer's material offset, in picture widths; (0, 0) without a renderer.
engine::Vec2 mainTextureOffset(const engine::GameObject& object);
// How many times the picture repeats across the sprite; (1, 1) without a renderer.
engine::Vec2 mainTextureScale(const engine::GameObject& object);

}  // namespace velmora
