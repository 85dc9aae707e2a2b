// A spider that, while the player is near, slides sideways to keep level
// with the player's x. It never changes its height.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace velmora {

class PavukFollow : public engine::Component {
  public:
    static constexpr float kRange = 40.0f;
    // World units per second.
    static constexpr float kSpeed = 10.0f;

    void start() override;
    void fixedUpdate() override;

  private:
    engine::Ref<engine::GameObject> player;
};

}  // namespace velmora
