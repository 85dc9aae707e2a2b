// Short builders for interface screens: each makes one element under its
// parent, positioned in canvas pixels relative to the parent's centre (x
// right, y up), and returns the piece the screen code goes on to use.
//
//   GameObject& canvas = makeCanvas(scene);
//   GameObject& menu = makePanel(canvas, "MainPanel", {0, 0}, {600, 420},
//                                Color::hex(0x263238, 0.9f));
//   makeLabel(menu, "Title", {0, 160}, {560, 60}, "A Game", 48);
//   makeButton(menu, "Play", {0, 40}, {320, 80}, "buttonPlay", "Play", [] { ... });
//   makeButton(menu, "Quit", {0, -60}, {320, 80}, Color::hex(0xef5350), "Quit", [] { ... });
#pragma once

#include <string>

#include "platform/engine/math.hpp"
#include "platform/render/color.hpp"
#include "platform/render/painter.hpp"
#include "platform/ui/button.hpp"

namespace engine {

class GameObject;
class Label;
class Scene;
class Slider;
class UiSprite;

// The picture of a sprite or button: art by name (tinted by `color`), or a
// plain rounded rectangle in `color`.
struct UiLook {
    std::string art;
    Color color = Color::white();
    float cornerRadius = 0.0f;

    UiLook(Color plain, float radius = 12.0f)  // NOLINT: a colour is a look
        : color(plain), cornerRadius(radius) {}
    UiLook(const char* artName, Color tint = Color::white())  // NOLINT: so is an art name
        : art(artName), color(tint) {}
    UiLook(std::string artName, Color tint = Color::white())  // NOLINT
        : art(std::move(artName)), color(tint) {}
};

// A canvas root covering the screen, with the pointer handling of the scene's interface.
GameObject& makeCanvas(Scene& scene, std::string name = "Canvas", int sortingOrder = 0,
                       bool withEventSystem = true);

// A panel: a rectangle behind its children. A clear colour makes a plain group
// that neither shows nor stops the pointer.
GameObject& makePanel(GameObject& parent, std::string name, Vec2 position, Vec2 size, Color color,
                      float cornerRadius = 0.0f);

Label& makeLabel(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string text,
                 float fontSize = 28.0f, Color color = Color::white(),
                 TextAlign align = TextAlign::Center);

// A button with its picture and, unless `text` is empty, a label child named "Text".
Button& makeButton(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                   const UiLook& look, std::string text, Button::Action onClick = {});

Slider& makeSlider(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                   float value = 0.0f);

UiSprite& makeSprite(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                     const UiLook& look);

// Hangs `child` under `parent`, keeping its local position (so it moves to
// the same place relative to its new parent). Returns the child.
GameObject& addChild(GameObject& parent, GameObject& child);

}  // namespace engine
