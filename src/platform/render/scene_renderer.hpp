// Draws a scene each frame: the world through the main camera (sprites by
// sorting order, trails, particles; blurred while a screen blur is enabled),
// then the overlays (the interface, a full-screen ad) in canvas pixels.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/render/painter.hpp"

namespace engine {

class Renderer;

class SceneRenderer : public FrameRenderer {
  public:
    using Overlay = std::function<void(Painter&, Scene&)>;

    explicit SceneRenderer(Painter& painter) : painter_(painter) {}

    void draw(Scene& scene) override;
    // Drawn after the world, in the order added.
    void addOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }

    // Sprites drawn in the last frame (culling leaves out what the camera cannot see).
    std::size_t lastSpriteCount() const { return lastSpriteCount_; }

  private:
    // One renderer of the world, in the order it is drawn.
    struct DrawItem {
        int sortingOrder;
        std::size_t sceneOrder;
        Renderer* renderer;
    };

    void drawWorld(Scene& scene);

    Painter& painter_;
    std::vector<Overlay> overlays_;
    // Kept from frame to frame, so drawing allocates nothing once warm.
    std::vector<DrawItem> items_;
    std::size_t lastSpriteCount_ = 0;
};

}  // namespace engine
