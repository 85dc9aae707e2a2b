// Blurs the level's picture while the run is paused, behind the pause menu.
// Sits beside the screen blur effect and switches it with every run status at
// once: on for Pause, off for everything else.
#pragma once

#include "core/game_status.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/screen_blur.hpp"

namespace velmora {

class PauseBlur : public engine::Component {
  public:
    void awake() override;
    void onDestroy() override;

  private:
    void Instance_StatusChanged(GameStatus status);

    engine::Ref<engine::ScreenBlur> BlurEffect;
    engine::Subscription statusSubscription;
};

}  // namespace velmora
