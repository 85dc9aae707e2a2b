/*
 * Resolves an object's place on the canvas by climbing its parents to a canvas or the topmost
 * object, then applying one child step per level on the way back; nothing is cached.
 */
#include "platform/ui/ui_rect.hpp"

#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/ui/ui_canvas.hpp"

namespace engine {

UiFrame UiFrame::of(const GameObject& object) {
    if (object.getComponent<UiCanvas>() != nullptr) {
        return root();
    }
    const GameObject* parent = object.parent();
    return (parent != nullptr ? of(*parent) : root()).child(object);
}

UiFrame UiFrame::child(const GameObject& child) const {
    if (child.getComponent<UiCanvas>() != nullptr) {
        return root();
    }
    // The offset is scaled by this frame, not by the child: from centre (640, 360) at scale 2,
    // position (10, 20) gives (660, 320).
    const Vec3 p = child.transform().localPosition();
    const Vec3 s = child.transform().localScale();
    // Positions are y up; the canvas is y down.
    return {{center.x + p.x * scale.x, center.y - p.y * scale.y}, {scale.x * s.x, scale.y * s.y}};
}

Rect UiFrame::rectOf(Vec2 size) const {
    // A mirrored, negative scale must still give a positive width and height.
    return Rect::centered(center, {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)});
}

Vec2 UiRect::canvasCenter() const {
    return UiFrame::of(gameObject()).center;
}

Rect UiRect::canvasRect() const {
    return UiFrame::of(gameObject()).rectOf(size);
}

}  // namespace engine
