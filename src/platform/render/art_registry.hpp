// Procedural art by name. The game registers a painter for each art name
// (the character, a candy, a spring ...); the renderer calls it for every
// visible sprite with the painter set up in the object's own frame: origin
// at the object, y up, in world units for world sprites and in canvas
// pixels for interface sprites, spanning +-size/2.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/math.hpp"
#include "platform/render/color.hpp"
#include "platform/render/painter.hpp"

namespace engine {

class GameObject;

struct ArtContext {
    const GameObject& object;
    Vec2 size;
    Color tint;
    double time;  // real seconds since start, for idle motion that must not freeze
    double gameTime;
};

using ArtPainter = std::function<void(Painter&, const ArtContext&)>;

class ArtRegistry {
  public:
    static void define(std::string name, ArtPainter painter);
    // Null when no painter has that name.
    static const ArtPainter* find(std::string_view name);
    static void clear();
};

}  // namespace engine
