/*
 * Replays a stored run by step index. A status event opens and closes the step count, each physics
 * step while it is open advances the index, and the later frame update copies that entry's
 * position and pose to the figure. The run is looked up once, in start; without one the count
 * stays at zero and the figure stays hidden.
 */
#include "player/ghost.hpp"

#include "core/best_runs.hpp"
#include "core/game_manager.hpp"
#include "core/options.hpp"
#include "core/run_mode.hpp"
#include "platform/anim/animator.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/transform.hpp"

namespace velmora {

std::optional<GhostRun> Ghost::shownFor(int level) {
    if (RunMode::current() == RunKind::Watch || !Options::load().ghostOn) {
        return std::nullopt;
    }
    std::optional<GhostRun> run = GhostRun::load(level);
    // The comparison is exact, so a stored run whose share differs at all from the level's best is
    // not shown.
    if (!run || run->steps.empty() || run->reached != BestRuns::load().best(level)) {
        return std::nullopt;
    }
    return run;
}

void Ghost::awake() {
    statusSubscription = GameManager::Instance().Status.subscribe(
        [this](GameStatus status) { Instance_StatusChanged(status); });
}

void Ghost::start() {
    run_ = shownFor(engine::Scenes::activeBuildIndex());
    if (engine::GameObject* figure = Figure.get()) {
        anim = figure->getComponent<engine::Animator>();
    }
    show(false);
}

void Ghost::onDestroy() {
    statusSubscription.reset();
}

void Ghost::Instance_StatusChanged(GameStatus status) {
    // Paused or over, the ghost stands where it is, as the character does.
    running = status == GameStatus::Play;
}

void Ghost::fixedUpdate() {
    if (running && run_) {
        ++steps;
    }
}

void Ghost::lateUpdate() {
    engine::GameObject* figure = Figure.get();
    if (!run_ || figure == nullptr) {
        return;
    }
    // The step this run has come to: the best run stood there after as many steps.
    const bool begun = running || steps > 0;
    // A step count above zero keeps the figure in view during a pause. With 300 recorded steps,
    // indices 0 to 299 are shown and 300 hides it, which also keeps the access below in range.
    if (!begun || steps >= run_->steps.size()) {
        show(false);
        return;
    }
    const GhostRun::Step& s = run_->steps[steps];
    figure->transform().setPosition({s.x, s.y, 0.0f});
    if (engine::Animator* a = anim.get()) {
        a->setBool("ground", s.ground);
        a->setBool("slide", s.slide);
        a->setFloat("vSpeed", s.vSpeed);
    }
    show(true);
}

void Ghost::show(bool shown) {
    engine::GameObject* figure = Figure.get();
    if (figure != nullptr && figure->activeSelf() != shown) {
        figure->setActive(shown);
    }
}

}  // namespace velmora
