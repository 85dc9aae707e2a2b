// Records the character's path as a GhostRun: where it stands and how it is
// posed at every physics step of the run, from the moment the run begins.
// When the run ends (a death, a win, or leaving the level mid-run) a normal
// run that beats the level's kept ghost is kept in its place, measured as
// the progress line measures the best run, so that the ghost and the best
// run's marker are the same run. Practice and watched runs keep nothing.
#pragma once

#include "core/game_status.hpp"
#include "core/ghost_run.hpp"
#include "core/level_way.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/ref.hpp"

namespace engine {
class Animator;
}

namespace velmora {

class GhostRecorder : public engine::Component {
  public:
    // Steps the record makes room for before the run: five minutes.
    static constexpr std::size_t kExpectedSteps = 5 * 60 * 50;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onApplicationQuit() override;
    void onDestroy() override;

    const GhostRun& run() const { return run_; }

  private:
    void Instance_StatusChanged(GameStatus status);
    GhostRun::Step stepNow() const;
    void endMidRun();
    void end(float reached, bool won);

    GhostRun run_;
    LevelWay way;
    engine::Ref<engine::Animator> anim;
    bool recording = false;
    bool begun = false;
    bool over = false;
    bool tooLong = false;
    engine::Subscription statusSubscription;
};

}  // namespace velmora
