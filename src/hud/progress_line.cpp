/*
 * Turns the character's position into a share of the level's way and draws it along the track
 * every frame. awake() and start() gather what the drawing needs: the fill's own colour, the
 * level, its best, the player, the ghost and the way. Status changes set running and over, which
 * decide who hands the result to keepBest(): the death or win itself, or the quit or teardown of a
 * run that began and did not end.
 */
#include "hud/progress_line.hpp"

#include <algorithm>

#include "core/game_manager.hpp"
#include "core/run_mode.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/transform.hpp"

namespace velmora {

namespace {
// The figure of the best run's ghost, shown while it runs, under an object
// that is always there when the level has a ghost.
constexpr const char* kGhostRunner = "GhostRunner";
constexpr const char* kGhostFigure = "Ghost";
}  // namespace

void ProgressLine::awake() {
    statusSubscription = GameManager::Instance().Status.subscribe(
        [this](GameStatus status) { Instance_StatusChanged(status); });
    if (engine::UiRect* fill = Fill.get()) {
        if (const auto* panel = fill->getComponent<engine::Panel>()) {
            // Read before showRunColour() first paints the panel, so the normal colour can be put
            // back.
            runColor = panel->color;
        }
    }
}

void ProgressLine::start() {
    level = engine::Scenes::activeBuildIndex();
    best = BestRuns::load().best(level);
    player = scene().findWithTag("Player");
    if (const engine::GameObject* runner = scene().find(kGhostRunner)) {
        ghost = runner->findChild(kGhostFigure);
    }
    way = LevelWay::of(scene());
    // The best is read and placed only here, so the marker stands still for the rest of this
    // scene.
    placeAt(BestMarker.get(), best);
    lateUpdate();
}

void ProgressLine::onApplicationQuit() {
    // onDestroy() may follow and do the same; keepBest() loads the bests afresh and saves only if
    // record() returns true.
    if (running && !over) {
        keepBest(Progress());
    }
}

void ProgressLine::onDestroy() {
    // Leaving mid-run (restart, menu) still counts how far the run got.
    if (running && !over) {
        keepBest(Progress());
    }
    statusSubscription.reset();
}

float ProgressLine::Progress() const {
    const engine::GameObject* p = player.get();
    return p != nullptr ? way.share(p->transform().position().x) : 0.0f;
}

float ProgressLine::GhostProgress() const {
    const engine::GameObject* g = ghost.get();
    if (g == nullptr || !g->activeInHierarchy()) {
        // Not 0, which is a real share: a ghost standing at the start.
        return -1.0f;
    }
    return way.share(g->transform().position().x);
}

void ProgressLine::Instance_StatusChanged(GameStatus status) {
    // The first end of a run stands: a Win after a Dead cannot record a full way.
    if (over) {
        return;
    }
    switch (status) {
        case GameStatus::Play:
            running = true;
            break;
        case GameStatus::Dead:
            over = true;
            keepBest(Progress());
            break;
        case GameStatus::Win:
            over = true;
            // The full share is given outright, wherever the character stands at that moment.
            keepBest(1.0f);
            break;
        default:
            break;
    }
}

void ProgressLine::keepBest(float reached) {
    // What a practice run or a demonstration reaches is no best of the player's.
    if (!RunMode::savesProgress()) {
        return;
    }
    BestRuns runs = BestRuns::load();
    if (runs.record(level, reached)) {
        runs.save();
    }
}

void ProgressLine::lateUpdate() {
    const float share = Progress();
    if (engine::UiRect* fill = Fill.get()) {
        const engine::UiRect* track = Track.get();
        const float width = track != nullptr ? track->size.x : 0.0f;
        fill->size.x = share * width;
        engine::Transform& t = fill->transform();
        const engine::Vec3 at = t.localPosition();
        // On a track 200 wide, a share of 0.25 makes the fill 50 wide with its centre at -100 + 25
        // = -75. It then spans -100 to -50, and its right end meets the runner's dot.
        t.setLocalPosition({along(0.0f) + fill->size.x * 0.5f, at.y, at.z});
    }
    placeAt(Runner.get(), share);
    showRunColour();
    if (engine::GameObject* dot = GhostDot.get()) {
        const float ghostShare = GhostProgress();
        dot->setActive(ghostShare >= 0.0f);
        placeAt(dot, std::max(ghostShare, 0.0f));
    }
}

// Checked every frame, since a normal run can become a practice run midway.
void ProgressLine::showRunColour() {
    engine::UiRect* fill = Fill.get();
    auto* panel = fill != nullptr ? fill->getComponent<engine::Panel>() : nullptr;
    if (panel != nullptr) {
        panel->color = RunMode::current() == RunKind::Practice ? kPracticeColor : runColor;
    }
}

// Position 0 is the track's middle: on a track 200 wide, shares 0, 0.5 and 1 give -100, 0 and 100.
float ProgressLine::along(float share) const {
    const engine::UiRect* track = Track.get();
    if (track == nullptr) {
        return 0.0f;
    }
    return track->size.x * (share - 0.5f);
}

// Only x moves; the height and depth set in the scene are kept.
void ProgressLine::placeAt(engine::GameObject* object, float share) const {
    if (object == nullptr) {
        return;
    }
    engine::Transform& t = object->transform();
    const engine::Vec3 at = t.localPosition();
    t.setLocalPosition({along(share), at.y, at.z});
}

}  // namespace velmora
