#include "platform/ui/ui_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/render/painter.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_sprite.hpp"
#include "platform/ui/ui_tree.hpp"

namespace engine {

namespace {

// Text shadow: a dark copy a little below and to the right keeps light text
// readable on any background.
constexpr Vec2 kShadowOffset{1.5f, 2.0f};
constexpr float kShadowAlpha = 0.45f;
// The focus ring's bright band and its dark edge, in canvas pixels.
constexpr float kFocusRingWidth = 5.0f;
constexpr float kFocusEdgeWidth = 2.5f;
// The most a focused button grows on each side, in canvas pixels.
constexpr float kMostFocusGrowth = 6.0f;

Color multiplied(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

float fittingRadius(Rect r, float radius) {
    return std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
}

void roundedRect(Painter& p, Rect r, float radius, Color c) {
    if (c.a <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) {
        return;
    }
    radius = fittingRadius(r, radius);
    if (radius <= 0.0f) {
        p.fillRect(r, c);
        return;
    }
    p.fillRoundedRect(r, radius, c);
}

// What the interface's own kept pictures are known by.
constexpr char kPanelPicture = 0;
constexpr char kRoundedPicture = 0;

// Lays `paint`'s picture of a `size` element down at `at`, kept from frame
// to frame under `values`; false when the painter cannot keep it.
template <class Paint>
bool keepShape(Painter& p, const char& kind, std::array<float, 12> values, Rect at,
               const Paint& paint) {
    if (!p.keepsPictures()) {
        return false;
    }
    const Rect origin{0.0f, 0.0f, at.w, at.h};
    const auto source = KeptPicture::PaintedBy([&](Painter& q) { paint(q, origin); });
    KeptPicture picture;
    picture.key.source = &kind;
    picture.key.values = values;
    picture.area = origin;
    picture.shift = {at.x, at.y};
    picture.source = &source;
    return p.drawKept(picture);
}

void paintPanel(Painter& p, const Panel& panel, Rect r, float scale) {
    const float radius = panel.cornerRadius * scale;
    roundedRect(p, r, radius, panel.color);
    if (panel.outlineWidth > 0.0f && panel.outline.a > 0.0f) {
        p.strokeRoundedRect(r, fittingRadius(r, radius), panel.outlineWidth * scale, panel.outline);
    }
}

void drawPanel(Painter& p, const Panel& panel, Rect r, float scale) {
    const Color c = panel.color;
    const Color o = panel.outline;
    const std::array<float, 12> look{
        r.w, r.h, panel.cornerRadius * scale, c.r, c.g, c.b, c.a, o.r, o.g,
        o.b, o.a, panel.outlineWidth * scale};
    auto paint = [&](Painter& q, Rect at) { paintPanel(q, panel, at, scale); };
    if (!keepShape(p, kPanelPicture, look, r, paint)) {
        paintPanel(p, panel, r, scale);
    }
}

void drawRounded(Painter& p, Rect r, float radius, Color c) {
    auto paint = [&](Painter& q, Rect at) { roundedRect(q, at, radius, c); };
    if (!keepShape(p, kRoundedPicture, {r.w, r.h, radius, c.r, c.g, c.b, c.a}, r, paint)) {
        roundedRect(p, r, radius, c);
    }
}

// Art that stays the same is kept, in the art's own frame; art kept per
// pose, a pose at a time.
bool keepArt(Painter& p, const ArtEntry& art, const ArtContext& ctx) {
    const bool still = art.caching == ArtCaching::Static;
    ArtPose pose;
    if (!(still || (art.caching == ArtCaching::Posed && art.pose(ctx, pose))) ||
        !p.keepsPictures()) {
        return false;
    }
    const auto source = KeptPicture::PaintedBy([&](Painter& q) { art.paint(q, ctx); });
    KeptPicture picture;
    picture.key.source = &art;
    picture.key.values = {ctx.size.x, ctx.size.y, ctx.tint.r, ctx.tint.g, ctx.tint.b, ctx.tint.a};
    std::copy(pose.values.begin(), pose.values.end(), picture.key.values.begin() + 7);
    picture.area = Rect::centered({0.0f, 0.0f}, {std::fabs(ctx.size.x), std::fabs(ctx.size.y)});
    picture.source = &source;
    return p.drawKept(picture);
}

void drawSprite(Painter& p, const GameObject& object, const UiSprite& sprite, const UiFrame& frame,
                Rect r) {
    Color tint = sprite.color;
    if (const Button* button = object.getComponent<Button>()) {
        tint = multiplied(tint, button->tint());
    }
    const ArtEntry* art = sprite.art.empty() ? nullptr : sprite.artEntry();
    if (art == nullptr) {
        drawRounded(p, r, sprite.cornerRadius * frame.scale.y, tint);
        return;
    }
    // The art's own frame: origin at the element's centre, y up, in the
    // element's unscaled pixels, spanning +-size/2.
    const Vec2 size{r.w / std::max(std::fabs(frame.scale.x), 1e-6f),
                    r.h / std::max(std::fabs(frame.scale.y), 1e-6f)};
    p.push(Affine::translate(frame.center) * Affine::scale({frame.scale.x, -frame.scale.y}));
    const ArtContext ctx{object, size, tint, Time::realtimeSinceStartup(), Time::time()};
    if (!keepArt(p, *art, ctx)) {
        art->paint(p, ctx);
    }
    p.pop();
}

void drawSlider(Painter& p, const Slider& slider, Rect r) {
    const float radius = r.h * 0.5f;
    roundedRect(p, r, radius, slider.backColor);
    const float value = std::clamp(slider.value(), 0.0f, 1.0f);
    if (value <= 0.0f) {
        return;
    }
    roundedRect(p, {r.x, r.y, r.w * value, r.h}, radius, slider.fillColor);
}

void drawLabel(Painter& p, const Label& label, Rect r, float scale) {
    if (label.text.empty() || label.color.a <= 0.0f) {
        return;
    }
    const float cy = r.y + r.h * 0.5f;
    Vec2 anchor{r.x + r.w * 0.5f, cy};
    if (label.align == TextAlign::Left) {
        anchor.x = r.x;
    } else if (label.align == TextAlign::Right) {
        anchor.x = r.x + r.w;
    }
    float size = label.fontSize * scale;
    if (label.shrinkToFit && r.w > 0.0f) {
        const float width = p.measureText(label.text, size, label.bold).x;
        if (width > r.w) {
            size *= r.w / width;
        }
    }
    const Color shadow = Color::black().withAlpha(kShadowAlpha * label.color.a);
    p.text(label.text, anchor + kShadowOffset * std::max(scale, 0.5f), size, shadow, label.align,
           label.bold);
    p.text(label.text, anchor, size, label.color, label.align, label.bold);
}

void drawElement(Painter& p, const GameObject& object, const UiFrame& frame) {
    const std::optional<Rect> rect = UiTree::elementRect(object, frame);
    if (!rect) {
        return;
    }
    const float scale = std::fabs(frame.scale.y);
    if (const Panel* panel = object.getComponent<Panel>(); panel != nullptr && panel->enabled()) {
        drawPanel(p, *panel, *rect, scale);
    }
    if (const UiSprite* sprite = object.getComponent<UiSprite>();
        sprite != nullptr && sprite->enabled()) {
        drawSprite(p, object, *sprite, frame, *rect);
    }
    if (const Slider* slider = object.getComponent<Slider>();
        slider != nullptr && slider->enabled()) {
        drawSlider(p, *slider, *rect);
    }
    if (const Label* label = object.getComponent<Label>(); label != nullptr && label->enabled()) {
        drawLabel(p, *label, *rect, scale);
    }
}

Rect grown(Rect r, float by) {
    return {r.x - by, r.y - by, r.w + 2.0f * by, r.h + 2.0f * by};
}

// The focused button, if this object is one that can be used and the focus
// is drawn as a ring (keys, a remote, a controller; not a mouse or a touch).
const Button* focusedButton(const GameObject& object) {
    const Button* button = object.getComponent<Button>();
    if (button == nullptr || !button->hovered() || !button->interactable || !button->enabled() ||
        Button::focusLook() != Button::FocusLook::Ring) {
        return nullptr;
    }
    return button;
}

// A ring around the focused button: bright inside, a dark edge outside, so it
// stands out on the candy colours and on the pale sky alike.
void drawFocusRing(Painter& p, const GameObject& object, const Button& button, Rect r,
                   float scale) {
    float radius = 0.0f;
    if (const UiSprite* face = object.getComponent<UiSprite>(); face != nullptr) {
        radius = face->art.empty() ? face->cornerRadius * scale : 0.0f;
    }
    const float ring = kFocusRingWidth * scale;
    const float edge = kFocusEdgeWidth * scale;
    const Rect inner = grown(r, ring * 0.5f);
    p.strokeRoundedRect(inner, fittingRadius(inner, radius + ring * 0.5f), ring, button.focusColor);
    const Rect outer = grown(r, ring + edge * 0.5f);
    p.strokeRoundedRect(outer, fittingRadius(outer, radius + ring + edge * 0.5f), edge,
                        button.focusEdgeColor);
}

void drawTree(Painter& p, const GameObject& object, UiFrame frame) {
    const float alpha = UiTree::ownAlpha(object);
    if (alpha <= 0.0f) {
        return;
    }
    const bool fades = alpha < 1.0f;
    if (fades) {
        p.pushAlpha(alpha);
    }
    const Button* focused = focusedButton(object);
    if (focused != nullptr) {
        // The focused button and all it holds (its caption, its icons) grow a
        // little; a big card grows by a few pixels only, not into its neighbours.
        float grow = focused->focusScale;
        if (const UiRect* rect = object.getComponent<UiRect>()) {
            const float side = std::max(std::min(rect->size.x, rect->size.y), 1.0f);
            grow = std::min(grow, 1.0f + 2.0f * kMostFocusGrowth / side);
        }
        frame.scale = frame.scale * grow;
    }
    drawElement(p, object, frame);
    if (focused != nullptr) {
        if (const std::optional<Rect> rect = UiTree::elementRect(object, frame)) {
            drawFocusRing(p, object, *focused, *rect, std::fabs(frame.scale.y));
        }
    }
    // The focused button comes after its neighbours, so that its ring and its
    // larger size lie over them rather than under.
    const GameObject* focusedChild = nullptr;
    for (const GameObject* child : object.children()) {
        if (!child->activeSelf() || !UiTree::belongsToTree(*child)) {
            continue;
        }
        if (focusedChild == nullptr && focusedButton(*child) != nullptr) {
            focusedChild = child;
            continue;
        }
        drawTree(p, *child, frame.child(*child));
    }
    if (focusedChild != nullptr) {
        drawTree(p, *focusedChild, frame.child(*focusedChild));
    }
    if (fades) {
        p.popAlpha();
    }
}

}  // namespace

void drawUi(Painter& painter, Scene& scene) {
    UiTree::forEachCanvas(
        scene, [&painter](GameObject& canvas) { drawTree(painter, canvas, UiFrame::root()); });
}

}  // namespace engine
