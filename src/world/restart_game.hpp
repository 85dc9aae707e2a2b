// Reloads the level when its object's body falls out of the world. The
// reload goes straight to the scenes, not through the run state, so the run
// status is left as it is.
#pragma once

#include "platform/engine/component.hpp"

namespace engine {
class Rigidbody2D;
}

namespace velmora {

class RestartGame : public engine::Component {
  public:
    // Strictly below this height the body has left the world.
    static constexpr float kFallOutHeight = -20.0f;

    void awake() override;
    void fixedUpdate() override;

    // Loads the active scene again, by its build index.
    void restartGame();

  private:
    engine::Rigidbody2D* myBody = nullptr;
};

}  // namespace velmora
