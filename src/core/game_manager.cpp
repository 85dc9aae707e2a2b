#include "core/game_manager.hpp"

#include <memory>

#include "core/level_manager.hpp"
#include "core/process_wide.hpp"
#include "core/run_mode.hpp"
#include "core/score.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"

namespace velmora {

using engine::Time;

GameManager& GameManager::Instance() {
    return ProcessWide<GameManager>::Instance(
        [] { return std::unique_ptr<GameManager>(new GameManager()); });
}

void GameManager::ResetForTests() {
    ProcessWide<GameManager>::Reset();
}

GameManager::GameManager() {
    // A runner is played without touching the screen for long stretches.
    Time::setScreenNeverSleeps(true);
}

void GameManager::Play() {
    Time::setTimeScale(kPlayTimeScale);
    if (currentStatus == GameStatus::Play) {
        return;
    }
    // Starting or resuming always ends a running power-up.
    Mod.raise(PlayMod::Shield, false);
    currentPlayMod = PlayMod::None;
    Status.raise(GameStatus::Play);
    currentStatus = GameStatus::Play;
}

void GameManager::Idle() {
    Time::setTimeScale(kIdleTimeScale);
    if (currentStatus == GameStatus::Idle) {
        return;
    }
    Status.raise(GameStatus::Idle);
    currentStatus = GameStatus::Idle;
}

void GameManager::Pause() {
    if (currentStatus == GameStatus::Pause || currentStatus == GameStatus::Dead ||
        currentStatus == GameStatus::Win) {
        return;
    }
    // Set before the announcement: the interface reads the scale in its callback.
    Time::setTimeScale(kPauseTimeScale);
    Status.raise(GameStatus::Pause);
    currentStatus = GameStatus::Pause;
}

void GameManager::Restart() {
    Time::setTimeScale(kPlayTimeScale);
    currentStatus = GameStatus::Idle;
    currentPlayMod = PlayMod::None;
    Score::Instance().Reset();
    engine::Scenes::load(engine::Scenes::activeBuildIndex());
    Status.raise(GameStatus::Restart);
}

void GameManager::Dead(DeadAnimation deadAnimation) {
    // Stored even when the death is ignored; the character reads it in its callback.
    currentDeadAnimation = deadAnimation;
    if (currentStatus == GameStatus::Dead || currentStatus == GameStatus::Win) {
        return;
    }
    Status.raise(GameStatus::Dead);
    currentStatus = GameStatus::Dead;
    currentPlayMod = PlayMod::None;
}

void GameManager::Win() {
    if (currentStatus == GameStatus::Dead || currentStatus == GameStatus::Win) {
        return;
    }
    Status.raise(GameStatus::Win);
    // After every subscriber has seen the win, so the files are written last.
    // A practice or a watched run unlocks nothing and earns no stars.
    if (RunMode::savesProgress()) {
        LevelManager::Instance().UnlockNextLevel();
    }
    currentStatus = GameStatus::Win;
}

GameManager::RunState GameManager::runState() const {
    return {currentStatus, currentPlayMod, currentDeadAnimation};
}

void GameManager::restoreRunState(const RunState& state) {
    currentStatus = state.status;
    currentPlayMod = state.mod;
    currentDeadAnimation = state.deadAnimation;
}

void GameManager::ActiveMagnet() {
    Mod.raise(PlayMod::Magnet, true);
    currentPlayMod = PlayMod::Magnet;
}

void GameManager::ActiveShield() {
    Mod.raise(PlayMod::Shield, true);
    currentPlayMod = PlayMod::Shield;
}

void GameManager::DeactiveMagnet() {
    Mod.raise(PlayMod::Magnet, false);
    currentPlayMod = PlayMod::None;
}

void GameManager::DeactiveShield() {
    Mod.raise(PlayMod::Shield, false);
    currentPlayMod = PlayMod::None;
}

void GameManager::DeactiveMod() {
    // (Shield, off) is the announcement that ends every power-up.
    Mod.raise(PlayMod::Shield, false);
    currentPlayMod = PlayMod::None;
}

void GameManager::OnShowHint(HintType hintType) {
    Hint.raise(hintType);
}

}  // namespace velmora
