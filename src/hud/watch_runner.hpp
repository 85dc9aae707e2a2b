// The watched run's side of a level's interface: the level plays its stored
// proof run as a demonstration (DemoInput), under a "Watching" tag. The
// player's Back, or the Back button on a touch screen, stops it for the
// level grid; so does the end of the demonstration, a moment after the run
// is over. Nothing is saved and no ad is shown.
#pragma once

#include "core/game_status.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/ui_rect.hpp"

namespace velmora {

class GameGuiManager;

class WatchRunner : public engine::Component {
  public:
    // Seconds the end of the run is shown before the grid comes back.
    static constexpr float kEndDelay = 2.5f;

    // Set by the scene; any may be unset.
    engine::Ref<GameGuiManager> Gui;
    engine::Ref<engine::GameObject> Tag;
    // The Back button for a pointer or a finger: the game's own input is the
    // demonstration's, so the player's press is looked for here.
    engine::Ref<engine::UiRect> StopButton;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Stops watching, for the level grid.
    void Stop();

  private:
    void Instance_StatusChanged(GameStatus status);

    bool watching = false;
    bool stopping = false;
    engine::Subscription statusSubscription;
};

}  // namespace velmora
