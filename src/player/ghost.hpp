// A see-through figure of the character that runs the level's best run
// (GhostRun) again beside this run: at every physics step of this run it
// stands where the best run stood after as many steps, posed as it was,
// drawn behind the character. It has no body and no collider, so it touches
// nothing and changes nothing of the run. Its path ends where the progress
// line's best-run marker stands; there it goes.
//
// Shown in normal and practice runs while the Ghost option is on, and only
// when the kept run is the one the marker shows.
#pragma once

#include <optional>

#include "core/game_status.hpp"
#include "core/ghost_run.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace engine {
class Animator;
}

namespace velmora {

class Ghost : public engine::Component {
  public:
    // The figure: a child with the character's sprite, tinted, and an animator.
    engine::Ref<engine::GameObject> Figure;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDestroy() override;

    // The best run being shown; none when no ghost runs in this level.
    const std::optional<GhostRun>& run() const { return run_; }
    // Steps of this run so far, the index of the best run's step shown.
    std::size_t step() const { return steps; }

    // The kept ghost of `level` when it may be shown: the option is on, the
    // run is not watched, and it is the run the best-run marker shows.
    static std::optional<GhostRun> shownFor(int level);

  private:
    void Instance_StatusChanged(GameStatus status);
    void show(bool shown);

    std::optional<GhostRun> run_;
    engine::Ref<engine::Animator> anim;
    std::size_t steps = 0;
    bool running = false;
    engine::Subscription statusSubscription;
};

}  // namespace velmora
