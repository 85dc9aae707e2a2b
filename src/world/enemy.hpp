// A creature that can burst: its burst animation plays and the creature is
// gone half a second later. Nothing in the code calls it; a level may bind
// it to an animation event.
#pragma once

#include "platform/engine/component.hpp"

namespace engine {
class Animator;
}

namespace velmora {

class Enemy : public engine::Component {
  public:
    static constexpr float kBurstTime = 0.5f;

    void start() override;

    void Puknutie();

  private:
    engine::Animator* anim = nullptr;
};

}  // namespace velmora
