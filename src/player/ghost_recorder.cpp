/*
 * Collects one entry per physics step while play is on, then decides once whether the collection
 * replaces the stored one. Status changes drive it: play opens recording, pause closes it, and
 * death or a win goes to end, as does quitting or destruction in mid-run. The over flag makes the
 * first ending final, whichever way it comes.
 */
#include "player/ghost_recorder.hpp"

#include "core/best_runs.hpp"
#include "core/game_manager.hpp"
#include "core/run_mode.hpp"
#include "core/score.hpp"
#include "platform/anim/animator.hpp"
#include "platform/engine/fast_forward.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/transform.hpp"

namespace velmora {

void GhostRecorder::awake() {
    run_.steps.reserve(kExpectedSteps);
    statusSubscription = GameManager::Instance().Status.subscribe(
        [this](GameStatus status) { Instance_StatusChanged(status); });
}

void GhostRecorder::start() {
    run_.level = engine::Scenes::activeBuildIndex();
    way = LevelWay::of(scene());
    anim = getComponent<engine::Animator>();
}

void GhostRecorder::onApplicationQuit() {
    endMidRun();
}

void GhostRecorder::onDestroy() {
    endMidRun();
    statusSubscription.reset();
}

void GhostRecorder::endMidRun() {
    // Leaving or quitting mid-run counts, as it does for the best run's marker.
    if (begun && !over) {
        end(way.share(transform().position().x), false);
    }
}

// Without an animator the entry says grounded, not sliding and with no vertical speed.
GhostRun::Step GhostRecorder::stepNow() const {
    const engine::Vec3 at = transform().position();
    GhostRun::Step step{at.x, at.y, 0.0f, true, false};
    if (const engine::Animator* a = anim.get()) {
        step.vSpeed = a->getFloat("vSpeed");
        step.ground = a->getBool("ground");
        step.slide = a->getBool("slide");
    }
    return step;
}

void GhostRecorder::fixedUpdate() {
    if (!recording) {
        return;
    }
    // A run that outgrows the limit is marked here and later dropped whole rather than stored cut
    // short.
    if (run_.steps.size() >= GhostRun::kMaxSteps) {
        tooLong = true;
        return;
    }
    run_.steps.push_back(stepNow());
}

void GhostRecorder::Instance_StatusChanged(GameStatus status) {
    if (over) {
        return;
    }
    switch (status) {
        case GameStatus::Play:
            begun = true;
            recording = true;
            break;
        // Paused steps add no entry and play appends to the same list, so the indices keep pace
        // with the step count in Ghost, which also stands still in a pause.
        case GameStatus::Pause:
            recording = false;
            break;
        case GameStatus::Dead:
            end(way.share(transform().position().x), false);
            break;
        case GameStatus::Win:
            end(1.0f, true);
            break;
        default:
            break;
    }
}

void GhostRecorder::end(float reached, bool won) {
    over = true;
    recording = false;
    // A run played again unseen (a practice going back) was kept, if at all, when first played.
    if (!RunMode::savesProgress() || engine::FastForward::running() || tooLong || !begun) {
        return;
    }
    // The best run's marker shows another run, one that got farther.
    if (reached < BestRuns::load().best(run_.level)) {
        // Only a strictly smaller share leaves here: with a best of 0.6, a share of 0.5 stops,
        // while 0.6 goes on to the comparison with the kept ghost.
        return;
    }
    // Recording is already closed, so the pose at the very end is added by hand.
    run_.steps.push_back(stepNow());
    run_.won = won;
    run_.reached = reached;
    run_.candies = Score::Instance().GetCurrentCandiesCount();
    const std::optional<GhostRun> kept = GhostRun::load(run_.level);
    if (!kept || run_.beats(*kept)) {
        run_.save();
    }
}

}  // namespace velmora
