// What every drawn thing shares: its on/off switch (the component's enabled
// flag; an inactive object is not drawn either), its place in the drawing
// order and its material. The drawing code reads these; the game sets them.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/render/material.hpp"

namespace engine {

class GameObject;

class Renderer : public Component {
  public:
    using ListedAs = Renderer;
    // What the drawing code draws it as, known without asking its class.
    enum class Kind { Plain, Sprite, Trail };

    Renderer() = default;
    Kind kind() const { return kind_; }

    // Higher values are drawn later, on top.
    int sortingOrder = 0;

    Material& material() { return material_; }
    const Material& material() const { return material_; }
    void setMainTextureOffset(Vec2 offset) { material_.mainTextureOffset = offset; }
    Vec2 mainTextureOffset() const { return material_.mainTextureOffset; }

    // Enabled, and its object active: the drawing code draws it.
    bool visible() const { return isActiveAndEnabled(); }

  protected:
    explicit Renderer(Kind kind) : kind_(kind) {}

  private:
    Material material_;
    Kind kind_ = Kind::Plain;
};

// Switches off the drawing of `object` and of every active object under it,
// at any depth: its renderers are disabled and its particle systems stop
// showing their particles. Objects under an inactive child are left alone.
void disableAllRenderers(GameObject& object);

}  // namespace engine
