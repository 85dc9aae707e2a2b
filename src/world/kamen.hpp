// A stone held in place until the player comes near, then let go so that
// gravity takes it. Released once per scene.
#pragma once

#include "platform/engine/component.hpp"

namespace velmora {

class Kamen : public engine::Component {
  public:
    // Release distance in world units.
    int distance = 40;

    void fixedUpdate() override;

  private:
    bool stop = false;
};

}  // namespace velmora
