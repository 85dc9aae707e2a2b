// A sprite: one of the game's procedural art painters, drawn centred on its
// object at a size in world units, tinted, optionally mirrored.
#pragma once

#include <string>
#include <utility>

#include "platform/engine/math.hpp"
#include "platform/render/art_lookup.hpp"
#include "platform/render/color.hpp"
#include "platform/render/renderer.hpp"

namespace engine {

class SpriteRenderer final : public Renderer {
  public:
    SpriteRenderer() : Renderer(Kind::Sprite) {}
    explicit SpriteRenderer(std::string art_, Vec2 size_ = {1.0f, 1.0f},
                            Color color_ = Color::white())
        : Renderer(Kind::Sprite), art(std::move(art_)), color(color_), size(size_) {}

    // The name of the painter that draws it ("candy", "player", ...).
    std::string art;
    Color color = Color::white();
    Vec2 size{1.0f, 1.0f};  // world units, before the object's scale
    bool flipX = false;

    // The painter of `art`, or null when none has that name.
    const ArtEntry* artEntry() const { return lookup_.find(art); }

  private:
    ArtLookup lookup_;
};

}  // namespace engine
