// The line in the level's score bar that shows how far through the level the
// character is: a track from the start to the finish, the part run so far,
// a dot for the runner, a marker where the best run so far got to, and a
// faint dot for the ghost that runs the best run again.
//
// The best is kept per level in BestRuns: a run that gets farther moves the
// marker when it ends (a death, a win, or leaving the level), and a won
// level's marker stands at the finish. A practice run or a watched one keeps
// nothing, and a practice run's part run so far takes a colour of its own.
#pragma once

#include "core/best_runs.hpp"
#include "core/game_status.hpp"
#include "core/level_way.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/color.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_rect.hpp"

namespace velmora {

class ProgressLine : public engine::Component {
  public:
    // The part run so far in a practice run.
    static constexpr engine::Color kPracticeColor{0.45f, 0.85f, 1.0f, 1.0f};

    // Set by the scene: the track (its width is the whole way), the part run
    // so far (grown from the track's left end), the runner's dot, the best
    // run's marker and the ghost's dot, all children of the track's parent or
    // of the track. The ghost's dot may be unset.
    engine::Ref<engine::UiRect> Track;
    engine::Ref<engine::UiRect> Fill;
    engine::Ref<engine::GameObject> Runner;
    engine::Ref<engine::GameObject> BestMarker;
    engine::Ref<engine::GameObject> GhostDot;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    // A quit mid-run (the page going away, which may not close the scene)
    // still counts how far the run got.
    void onApplicationQuit() override;
    void onDestroy() override;

    // The share of the way from the start to the finish, 0 to 1.
    float Progress() const;
    float Best() const { return best; }
    // Where the ghost is along the way; a negative value while it is not shown.
    float GhostProgress() const;

  private:
    void Instance_StatusChanged(GameStatus status);
    // Keeps `reached` as the level's best when it got farther.
    void keepBest(float reached);
    // Where a share of the way lies along the track, in the track's parent's pixels.
    float along(float share) const;
    void placeAt(engine::GameObject* object, float share) const;
    void showRunColour();

    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> ghost;
    LevelWay way;
    engine::Color runColor = engine::Color::white();
    bool running = false;
    bool over = false;
    float best = 0.0f;
    int level = 0;
    engine::Subscription statusSubscription;
};

}  // namespace velmora
