// An interface picture with a colour: a plain (rounded) rectangle, or the
// art painter of that name drawn in the element's rectangle.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/render/art_lookup.hpp"
#include "platform/render/color.hpp"

namespace engine {

class UiSprite final : public Component {
  public:
    Color color = Color::white();
    std::string art;  // empty: a plain rectangle
    float cornerRadius = 0.0f;

    // The painter of `art`, or null when there is none of that name.
    const ArtEntry* artEntry() const { return lookup_.find(art); }

  private:
    ArtLookup lookup_;
};

}  // namespace engine
