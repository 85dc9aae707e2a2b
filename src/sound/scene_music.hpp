// Plays a scene's tune while the scene lives. The same tune carries on from
// one scene to the next without restarting (menu to shop and back).
#pragma once

#include <string>

#include "platform/engine/component.hpp"

namespace velmora {

class SceneMusic : public engine::Component {
  public:
    explicit SceneMusic(std::string tuneName = {}) : tune(std::move(tuneName)) {}

    std::string tune;

    void awake() override;
};

}  // namespace velmora
