// The walk that drawing and pointer handling share, so that what the player
// sees on top is what the pointer reaches: canvases by sorting order, then
// each canvas depth first in child order, skipping inactive and fully
// transparent subtrees.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/render/painter.hpp"
#include "platform/ui/ui_rect.hpp"

namespace engine {

class Button;
class GameObject;
class Scene;

class UiTree {
  public:
    // The active canvas roots of the scene, lowest sorting order first (ties
    // in creation order).
    static std::vector<GameObject*> canvases(const Scene& scene);
    // The rectangle an element covers: its UiRect, or the whole screen for a
    // canvas root; none for a plain grouping object.
    static std::optional<Rect> elementRect(const GameObject& object, const UiFrame& frame);
    // The alpha of the object's panel (1 without one).
    static float ownAlpha(const GameObject& object);
    // Children drawn as part of this tree (a nested canvas is drawn on its own).
    static bool belongsToTree(const GameObject& child);
    // The button the pointer reaches at `point` (canvas pixels): the top-most
    // interactable button there, unless a visible panel drawn above it covers it.
    static Button* buttonAt(const Scene& scene, Vec2 point);
};

}  // namespace engine
