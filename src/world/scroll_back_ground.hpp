// Scrolls the level's four background layers from the player's progress: the
// far layer by its texture offset, the three nearer layers by their world x,
// each at its own fixed ratio. Every physics step recomputes every layer from
// the current progress, so nothing drifts.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/renderer.hpp"

namespace velmora {

class ScrollBackGround : public engine::Component {
  public:
    // The far layer; its texture repeats horizontally, so its offset may grow without bound.
    engine::Ref<engine::Renderer> background0;
    engine::Ref<engine::GameObject> background1;
    engine::Ref<engine::GameObject> background2;
    engine::Ref<engine::GameObject> background3;

    // Progress: the player's world x x 0.01, written by the player's input every physics step.
    float Offset = 0.0f;

    float backgroundSpeed0 = 0.02f;
    float backgroundSpeed1 = 0.04f;
    float backgroundSpeed2 = 2.0f;
    float backgroundSpeed3 = 4.0f;

    // The value each layer got in the last step (for reading; recomputed every step).
    float backgroundOffset0 = 0.0f;
    float backgroundOffset1 = 0.0f;
    float backgroundOffset2 = 0.0f;
    float backgroundOffset3 = 0.0f;

    void fixedUpdate() override;

  private:
    static void placeLayer(const engine::Ref<engine::GameObject>& layer, float x);
};

}  // namespace velmora
