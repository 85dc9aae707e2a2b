/*
 * Finds the button under a point and holds the rectangle, alpha and membership rules that the walk
 * relies on. Canvases start from the root frame, and children get a frame derived from their
 * parent's. One Hit is carried through the whole walk and overwritten by later elements, so what
 * remains at the end is the answer.
 */
#include "platform/ui/ui_tree.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_canvas.hpp"

namespace engine {

namespace {

// What the pointer meets at one point, updated in drawing order so the last
// element drawn there decides.
struct Hit {
    Vec2 point;
    Button* button = nullptr;
};

bool blocksPointer(const GameObject& object) {
    const Panel* panel = object.getComponent<Panel>();
    return panel != nullptr && panel->enabled() && panel->color.a > 0.0f;
}

Button* reachableButton(const GameObject& object) {
    Button* button = object.getComponent<Button>();
    if (button == nullptr || !button->interactable || !button->enabled()) {
        return nullptr;
    }
    return button;
}

void hitTest(const GameObject& object, const UiFrame& frame, Hit& hit) {
    // Returning here skips the children too, so a zero alpha hides the whole subtree from the
    // pointer.
    if (UiTree::ownAlpha(object) <= 0.0f) {
        return;
    }
    if (std::optional<Rect> rect = UiTree::elementRect(object, frame);
        rect && rect->contains(hit.point)) {
        if (Button* button = reachableButton(object)) {
            hit.button = button;
        } else if (blocksPointer(object)) {
            // A visible panel without a usable button covers what was found beneath it; its own
            // children come next and may set a button again.
            hit.button = nullptr;
        }
    }
    // Children are tested even when the point misses this rectangle, since they may reach outside
    // it.
    for (const GameObject* child : object.children()) {
        if (child->activeSelf() && UiTree::belongsToTree(*child)) {
            hitTest(*child, frame.child(*child), hit);
        }
    }
}

}  // namespace

std::optional<Rect> UiTree::elementRect(const GameObject& object, const UiFrame& frame) {
    // A UiRect wins over the full screen when a canvas object has both.
    if (const UiRect* rect = object.getComponent<UiRect>()) {
        return frame.rectOf(rect->size);
    }
    if (object.getComponent<UiCanvas>() != nullptr) {
        return UiFrame::kCanvasRect;
    }
    return std::nullopt;
}

float UiTree::ownAlpha(const GameObject& object) {
    const Panel* panel = object.getComponent<Panel>();
    return panel != nullptr ? std::clamp(panel->alpha, 0.0f, 1.0f) : 1.0f;
}

bool UiTree::belongsToTree(const GameObject& child) {
    return !child.destroyed() && child.getComponent<UiCanvas>() == nullptr;
}

Button* UiTree::buttonAt(const Scene& scene, Vec2 point) {
    Hit hit{point};
    forEachCanvas(scene, [&hit](GameObject& canvas) { hitTest(canvas, UiFrame::root(), hit); });
    return hit.button;
}

}  // namespace engine
