// A cannon that fires one star projectile to the left the first time the
// player comes within range. It stays spent for the rest of the scene.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/prefab.hpp"

namespace velmora {

class Delo : public engine::Component {
  public:
    static constexpr float kRange = 40.0f;
    // A plain force over one physics step, to the left.
    static constexpr float kShotForce = -1500.0f;
    // A projectile that hits nothing is gone after this long.
    static constexpr float kProjectileLifetime = 4.5f;

    // The projectile the cannon fires.
    engine::PrefabRef Hviezdica;

    void fixedUpdate() override;

    // Fires once: the projectile at the cannon's position, pushed left, and
    // the firing animation.
    void VypalZDela();

  private:
    bool stop = false;
};

}  // namespace velmora
