// Counts the player's tries of the level (LevelTries): a normal run that
// begins is a try, and a normal run that wins marks the level won, so that
// the level grid can offer to show how the level is done.
#pragma once

#include "core/game_status.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"

namespace velmora {

class TryCounter : public engine::Component {
  public:
    void awake() override;
    void onDestroy() override;

  private:
    void Instance_StatusChanged(GameStatus status);

    bool counted = false;
    engine::Subscription statusSubscription;
};

}  // namespace velmora
