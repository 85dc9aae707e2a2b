// The walk that drawing and pointer handling share, so that what the player
// sees on top is what the pointer reaches: canvases by sorting order, then
// each canvas depth first in child order, skipping inactive and fully
// transparent subtrees.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/painter.hpp"
#include "platform/ui/ui_canvas.hpp"
#include "platform/ui/ui_rect.hpp"

namespace engine {

class Button;
class GameObject;
class Scene;

class UiTree {
  public:
    // Calls `visit` with every active canvas root of the scene, lowest
    // sorting order first (ties in creation order). Allocates nothing: a
    // scene has a handful of canvases, so each next one is searched for.
    template <class Fn>
    static void forEachCanvas(const Scene& scene, Fn&& visit);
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

    // The least size (canvas pixels) a button answers the pointer over,
    // centred on what it draws: a fingertip's room on a touch screen, 0 for
    // a mouse. Where two such areas overlap, the nearer button has the point;
    // a point on a drawn button is always that button's.
    static void setLeastHitSize(Vec2 size);
    static Vec2 leastHitSize();
    // The area a button drawn as `drawn` answers over, before its neighbours take their share.
    static Rect hitRect(const Rect& drawn);
};

template <class Fn>
void UiTree::forEachCanvas(const Scene& scene, Fn&& visit) {
    const ListedComponents<UiCanvas> all = scene.listed<UiCanvas>();
    // The last one visited, as (sorting order, place in the list).
    bool any = false;
    int lastOrder = 0;
    std::size_t lastIndex = 0;
    for (;;) {
        std::size_t next = all.size();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const UiCanvas* c = all[i];
            if (c->destroyed() || c->gameObject().destroyed()) {
                continue;
            }
            const bool after = !any || c->sortingOrder > lastOrder ||
                               (c->sortingOrder == lastOrder && i > lastIndex);
            if (after && (next == all.size() || c->sortingOrder < all[next]->sortingOrder)) {
                next = i;
            }
        }
        if (next == all.size()) {
            return;
        }
        any = true;
        lastOrder = all[next]->sortingOrder;
        lastIndex = next;
        visit(all[next]->gameObject());
    }
}

}  // namespace engine
