/*
 * Turns status changes into saved tries and wins, loading, changing and saving LevelTries on the
 * spot, after runs that save no progress have been turned away.
 */
#include "hud/try_counter.hpp"

#include "core/game_manager.hpp"
#include "core/level_tries.hpp"
#include "core/run_mode.hpp"
#include "platform/engine/fast_forward.hpp"
#include "platform/engine/scene_manager.hpp"

namespace velmora {

void TryCounter::awake() {
    statusSubscription = GameManager::Instance().Status.subscribe(
        [this](GameStatus status) { Instance_StatusChanged(status); });
}

void TryCounter::onDestroy() {
    statusSubscription.reset();
}

void TryCounter::Instance_StatusChanged(GameStatus status) {
    // Frames played again unseen were counted when first played.
    if (!RunMode::savesProgress() || engine::FastForward::running()) {
        return;
    }
    const int level = engine::Scenes::activeBuildIndex();
    if (status == GameStatus::Play && !counted) {
        // Stays set for this component's life, so the Play that follows a pause is not a second
        // try.
        counted = true;
        LevelTries tries = LevelTries::load();
        tries.countTry(level);
        tries.save();
    } else if (status == GameStatus::Win) {
        LevelTries tries = LevelTries::load();
        tries.markWon(level);
        tries.save();
    }
}

}  // namespace velmora
