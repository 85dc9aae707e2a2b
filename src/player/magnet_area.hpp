// Pulls what lies on the "Point" layer towards its own position, every
// physics step: candies fly in while the magnet power-up is on (faster when
// close), creatures on that layer are drawn in whenever it runs. A candy that
// reaches the player is then collected by the contact handler.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/layers.hpp"
#include "platform/engine/math.hpp"

namespace engine {
class Collider2D;
}

namespace velmora {

class MagnetArea : public engine::Component {
  public:
    static constexpr float kNearDistance = 10.0f;
    static constexpr float kNearSpeed = 45.0f;
    static constexpr float kFarSpeed = 30.0f;
    static constexpr float kCreatureSpeed = 10.0f;
    // Where creatures drift to, from the magnet, once the run is lost.
    static constexpr engine::Vec3 kDeadDrift{15.0f, 30.0f, 0.0f};

    // Radius of the pull in world units (5 to 50).
    float MagnetRange = 30.0f;

    void start() override;
    void fixedUpdate() override;

    engine::LayerMask Mask() const { return mask; }

  private:
    engine::LayerMask mask = 0;
    // What the pull reaches, found anew every step into a list kept for it.
    std::vector<engine::Collider2D*> found_;
};

}  // namespace velmora
