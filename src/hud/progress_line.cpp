#include "hud/progress_line.hpp"

#include <algorithm>

#include "core/game_manager.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/transform.hpp"

namespace velmora {

void ProgressLine::awake() {
    statusSubscription = GameManager::Instance().Status.subscribe(
        [this](GameStatus status) { Instance_StatusChanged(status); });
}

void ProgressLine::start() {
    level = engine::Scenes::activeBuildIndex();
    best = BestRuns::load().best(level);
    player = scene().findWithTag("Player");
    if (engine::GameObject* p = player.get()) {
        startX = p->transform().position().x;
    }
    if (const engine::GameObject* finish = scene().findWithTag("Finish")) {
        finishX = finish->transform().position().x;
    }
    placeAt(BestMarker.get(), best);
    lateUpdate();
}

void ProgressLine::onApplicationQuit() {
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
    if (p == nullptr || !(finishX > startX)) {
        return 0.0f;
    }
    return std::clamp((p->transform().position().x - startX) / (finishX - startX), 0.0f, 1.0f);
}

void ProgressLine::Instance_StatusChanged(GameStatus status) {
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
            keepBest(1.0f);
            break;
        default:
            break;
    }
}

void ProgressLine::keepBest(float reached) {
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
        t.setLocalPosition({along(0.0f) + fill->size.x * 0.5f, at.y, at.z});
    }
    placeAt(Runner.get(), share);
}

float ProgressLine::along(float share) const {
    const engine::UiRect* track = Track.get();
    if (track == nullptr) {
        return 0.0f;
    }
    return track->size.x * (share - 0.5f);
}

void ProgressLine::placeAt(engine::GameObject* object, float share) const {
    if (object == nullptr) {
        return;
    }
    engine::Transform& t = object->transform();
    const engine::Vec3 at = t.localPosition();
    t.setLocalPosition({along(share), at.y, at.z});
}

}  // namespace velmora
