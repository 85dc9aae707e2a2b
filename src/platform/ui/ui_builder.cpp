/*
 * Assembles interface elements from game objects and components, so that one call gives screen
 * code a finished piece. The functions that take a parent and make something go through
 * makeElement for the object, its place and its UiRect, then add and fill the component that gives
 * the element its kind. makeCanvas starts a tree and needs only a scene. Each public make function
 * holds a Scene::Construction until it returns, so the fields are set while it is alive.
 */
#include "platform/ui/ui_builder.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_canvas.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_sprite.hpp"

namespace engine {

namespace {

// Button captions fill about half the button's height, up to a readable size.
constexpr float kCaptionShare = 0.45f;
// The cap takes over above a height of about 71: a button 60 high gets a caption of 27, one 80
// high would get 36 and is held at 32.
constexpr float kCaptionMax = 32.0f;

// The parent must already belong to a scene, and the layer copied is the one it has at this
// moment.
GameObject& makeElement(GameObject& parent, std::string name, Vec2 position, Vec2 size) {
    GameObject& object = parent.scene().createObject(std::move(name), &parent);
    object.setLayer(parent.layer());
    object.transform().setLocalPosition({position.x, position.y, 0.0f});
    object.addComponent<UiRect>().size = size;
    return object;
}

void applyLook(UiSprite& sprite, const UiLook& look) {
    sprite.art = look.art;
    sprite.color = look.color;
    sprite.cornerRadius = look.cornerRadius;
}

}  // namespace

GameObject& makeCanvas(Scene& scene, std::string name, int sortingOrder, bool withEventSystem) {
    Scene::Construction building(scene);
    GameObject& canvas = scene.createObject(std::move(name));
    canvas.addComponent<UiCanvas>().sortingOrder = sortingOrder;
    // One event system serves every canvas of the scene, so further canvases can pass false; a
    // second system would only stand by.
    if (withEventSystem) {
        canvas.addComponent<UiEventSystem>();
    }
    return canvas;
}

GameObject& makePanel(GameObject& parent, std::string name, Vec2 position, Vec2 size, Color color,
                      float cornerRadius) {
    Scene::Construction building(parent.scene());
    GameObject& object = makeElement(parent, std::move(name), position, size);
    Panel& panel = object.addComponent<Panel>();
    panel.color = color;
    panel.cornerRadius = cornerRadius;
    return object;
}

Label& makeLabel(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string text,
                 float fontSize, Color color, TextAlign align) {
    Scene::Construction building(parent.scene());
    GameObject& object = makeElement(parent, std::move(name), position, size);
    Label& label = object.addComponent<Label>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.align = align;
    return label;
}

Button& makeButton(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                   const UiLook& look, std::string text, Button::Action onClick) {
    // Still alive when makeLabel opens another one on the same scene, so constructions have to
    // nest.
    Scene::Construction building(parent.scene());
    GameObject& object = makeElement(parent, std::move(name), position, size);
    applyLook(object.addComponent<UiSprite>(), look);
    Button& button = object.addComponent<Button>();
    if (onClick) {
        button.addOnClick(std::move(onClick));
    }
    if (!text.empty()) {
        Label& caption = makeLabel(object, "Text", {0.0f, 0.0f}, size, std::move(text),
                                   std::min(size.y * kCaptionShare, kCaptionMax));
        caption.bold = true;
    }
    return button;
}

Slider& makeSlider(GameObject& parent, std::string name, Vec2 position, Vec2 size, float value) {
    Scene::Construction building(parent.scene());
    GameObject& object = makeElement(parent, std::move(name), position, size);
    Slider& slider = object.addComponent<Slider>();
    // setValue clamps, so 1.4 is stored as 1 and -0.2 as 0.
    slider.setValue(value);
    return slider;
}

UiSprite& makeSprite(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                     const UiLook& look) {
    Scene::Construction building(parent.scene());
    GameObject& object = makeElement(parent, std::move(name), position, size);
    UiSprite& sprite = object.addComponent<UiSprite>();
    applyLook(sprite, look);
    return sprite;
}

GameObject& addChild(GameObject& parent, GameObject& child) {
    // The false keeps the local position: a child at {0, 40} ends up 40 above the new parent's
    // centre, wherever it stood before.
    child.setParent(&parent, false);
    return child;
}

}  // namespace engine
