// Lets a scene run the house ad's input from its own frame (headless runs
// have no app loop around them): put one on the interface that may show an ad.
#pragma once

#include "platform/engine/component.hpp"

namespace engine {

class AdOverlayHost : public Component {
  public:
    void update() override;
};

}  // namespace engine
