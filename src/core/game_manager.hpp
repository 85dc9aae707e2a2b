// The state of the current run, for the whole process: the run status, the
// active power-up, how the last death is shown and the advertising consent.
// Every change goes through one of its operations, which sets the game-time
// scale and announces the change. Each announcement is raised before the
// value it announces is stored (Restart excepted), so a subscriber still
// reads the previous value.
#pragma once

#include <functional>

#include "core/dead_animation.hpp"
#include "core/game_status.hpp"
#include "core/hint_type.hpp"
#include "core/play_mod.hpp"
#include "platform/engine/event.hpp"

namespace velmora {

class GameManager {
  public:
    using ShowedHint = engine::Event<HintType>::Callback;
    using ChangedStatus = engine::Event<GameStatus>::Callback;
    using ChangedPlayMod = engine::Event<PlayMod, bool>::Callback;

    static constexpr float kPlayTimeScale = 1.0f;
    static constexpr float kPauseTimeScale = 1e-7f;
    static constexpr float kIdleTimeScale = 1e-11f;

    // The single instance, created on first use and kept until the process ends.
    static GameManager& Instance();
    // Drops the instance so that the next Instance() starts afresh.
    static void ResetForTests();

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    DeadAnimation CurrentDeadAnimation() const { return currentDeadAnimation; }
    void SetCurrentDeadAnimation(DeadAnimation value) { currentDeadAnimation = value; }

    engine::Event<HintType> Hint;
    engine::Event<GameStatus> Status;
    GameStatus CurrentStatus() const { return currentStatus; }
    // The power-up and whether it was switched on (true) or off (false).
    engine::Event<PlayMod, bool> Mod;
    PlayMod CurrentPlayMod() const { return currentPlayMod; }

    // Held in memory only.
    bool PersonalizeAds() const { return personalizeAds; }
    void SetPersonalizeAds(bool value) { personalizeAds = value; }

    void Play();
    void Idle();
    void Pause();
    void Restart();
    void Dead(DeadAnimation deadAnimation);
    void Dead() { Dead(DeadAnimation::normal); }
    void Win();

    void ActiveMagnet();
    void ActiveShield();
    void DeactiveMagnet();
    void DeactiveShield();
    // Ends whichever power-up is active.
    void DeactiveMod();

    void OnShowHint(HintType hintType);

    // The run's state as a level scene found it when it opened: a practice
    // run going back to a checkpoint starts the level again from it. Set
    // back without announcing anything.
    struct RunState {
        GameStatus status = GameStatus::Idle;
        PlayMod mod = PlayMod::None;
        DeadAnimation deadAnimation = DeadAnimation::normal;
        bool operator==(const RunState&) const = default;
    };
    RunState runState() const;
    void restoreRunState(const RunState& state);

  private:
    GameManager();

    DeadAnimation currentDeadAnimation = DeadAnimation::normal;
    GameStatus currentStatus = GameStatus::Idle;
    PlayMod currentPlayMod = PlayMod::None;
    bool personalizeAds = false;
};

}  // namespace velmora
