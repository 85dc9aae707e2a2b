// A roller that stands still until the player first comes near, then rolls
// by its animation. It keeps rolling after the player has passed; only a
// dead player nearby stops it.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace engine {
class Animator;
}

namespace velmora {

class Valec : public engine::Component {
  public:
    static constexpr float kRange = 20.0f;

    void start() override;
    void fixedUpdate() override;

  private:
    engine::Ref<engine::GameObject> player;
    engine::Animator* anim = nullptr;
};

}  // namespace velmora
