#include "platform/ui/ui_tree.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_canvas.hpp"

namespace engine {

namespace {

// What the pointer meets at one point, updated in drawing order so the last
// element drawn there decides. Around a button, out to the least hit size,
// the point reaches the button too, unless it lies on another button or on
// something drawn above; of two buttons reaching it so, the nearer.
struct Hit {
    Vec2 point;
    Button* button = nullptr;
    bool onButton = false;  // the point lies on what `button` draws
    float distance = 0.0f;  // else how far from it
};

Vec2& hitSizeSetting() {
    static Vec2 size;
    return size;
}

// The hit area of a button drawn as `rect`: at least the least hit size, centred on it.
Rect reach(const Rect& rect) {
    const Vec2 least = hitSizeSetting();
    const float w = std::max(rect.w, least.x);
    const float h = std::max(rect.h, least.y);
    return Rect::centered(rect.center(), {w, h});
}

float distanceTo(const Rect& rect, Vec2 p) {
    const float dx = std::max({rect.x - p.x, 0.0f, p.x - (rect.x + rect.w)});
    const float dy = std::max({rect.y - p.y, 0.0f, p.y - (rect.y + rect.h)});
    return std::sqrt(dx * dx + dy * dy);
}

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
    if (UiTree::ownAlpha(object) <= 0.0f) {
        return;
    }
    if (std::optional<Rect> rect = UiTree::elementRect(object, frame)) {
        if (rect->contains(hit.point)) {
            if (Button* button = reachableButton(object)) {
                hit = {hit.point, button, true, 0.0f};
            } else if (blocksPointer(object)) {
                hit = {hit.point};
            }
        } else if (Button* button = reachableButton(object);
                   button != nullptr && !hit.onButton && reach(*rect).contains(hit.point)) {
            const float d = distanceTo(*rect, hit.point);
            if (hit.button == nullptr || d < hit.distance) {
                hit = {hit.point, button, false, d};
            }
        }
    }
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

void UiTree::setLeastHitSize(Vec2 size) {
    hitSizeSetting() = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
}

Vec2 UiTree::leastHitSize() {
    return hitSizeSetting();
}

Rect UiTree::hitRect(const Rect& drawn) {
    return reach(drawn);
}

Button* UiTree::buttonAt(const Scene& scene, Vec2 point) {
    Hit hit{point};
    forEachCanvas(scene, [&hit](GameObject& canvas) { hitTest(canvas, UiFrame::root(), hit); });
    return hit.button;
}

}  // namespace engine
