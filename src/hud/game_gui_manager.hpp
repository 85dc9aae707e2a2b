// The interface of a level scene. It follows the run status and switches the
// panels for it (each after its own delay), shows the candy and creature
// counters and the countdown of an active power-up, covers the screen while
// the level waits and before it is left, pages the level's tips before the
// run, and requests the interstitial ad that may follow a lost level. The
// level's buttons are bound to its Button... operations.
//
// The level opens nearly frozen (time scale 1e-5, then the character's idle
// 1e-11), so what must pass while it stands still waits in real time or
// scales its delay by the current time scale.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_status.hpp"
#include "core/play_mod.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/slider.hpp"

namespace engine {
class InterstitialAd;
struct InitializationStatus;
}  // namespace engine

namespace velmora {

class GameGuiManager : public engine::Component {
  public:
    // Set while the level scene opens; it stands nearly still from its first frame.
    static constexpr float kOpeningTimeScale = 1e-5f;
    static constexpr int kTipsRowCount = 21;
    // The first and the last tip page that level `level` shows, as
    // setTipsIndexForLevel picks them (a number outside 0 to 20 takes row 0).
    static std::array<int, 2> tipPagesOfLevel(int level);
    // Seconds shown by the countdown: 10 per upgrade level, plus this.
    static constexpr int kCountdownBase = 8;

    // --- set by the level scene ---
    engine::Ref<engine::GameObject> FadePanel;
    engine::Ref<engine::GameObject> ArrowPanel;
    engine::Ref<engine::GameObject> WinnerPanel;
    engine::Ref<engine::GameObject> FailPanel;
    // The in-run score bar with "Candies", "Monster" and "LevelLabel".
    engine::Ref<engine::GameObject> ScorePanel;
    engine::Ref<engine::Label> ScoreLabel;
    engine::Ref<engine::Label> MonsterLabel;
    // The power-up countdown with "Progress" and "Time", and the pictures of
    // the two power-ups, "MagnetIcon" and "ShieldIcon", if it has them.
    engine::Ref<engine::GameObject> BlanaPanel;
    engine::Ref<engine::GameObject> PausePanel;
    engine::Ref<engine::GameObject> ButtonMenuPanel;
    // Tip pages for touch devices and for TV; element 0 frames every tip.
    std::vector<engine::Ref<engine::GameObject>> TipsPanel;
    std::vector<engine::Ref<engine::GameObject>> TipsTVPanel;
    engine::Ref<engine::GameObject> LoadingPanel;

    GameGuiManager();
    ~GameGuiManager() override;

    void awake() override;
    void start() override;
    void update() override;
    // A game asked to quit in the two seconds between a win and its panel
    // still adds the run to the totals first, as the panel would have.
    void onApplicationQuit() override;
    void onDestroy() override;

    // --- bound to the level's buttons ---
    void ButtonPlay();
    void ButtonPause();
    void ButtonRestart();
    void ButtonMenu();
    void ButtonNext();
    void ButtonContinue();
    void ButtonAchiement() {}
    void ButtonLeaderBoard() {}
    // The next-page button of the tip pages.
    void ShowNextTip();
    // Closes the tips and starts the run.
    void DisableTips();

    // Waits `time` seconds of real time, which the time scale does not slow.
    engine::Routine WaitForRealSeconds(float time);

    // The ad SDK is started by the consent screen; this is for a level run alone.
    void InitAds();

  private:
    // --- panels ---
    void Instance_StatusChanged(GameStatus status);
    void Instance_Mod(PlayMod mod, bool status);
    void Instance_CandiesChanged(int score);
    void Instance_MonsterChanged(int score);
    void Instance_UnlockedNextLevel(int level);

    // A panel of a status comes after a delay, and only if the run is still
    // in that status then: a pause resumed within its second must not leave
    // the pause menu over the running game.
    void scheduleForStatus(const char* name, float delay, GameStatus status,
                           void (GameGuiManager::*show)());
    void activeScorePanel();
    void activeArrowPanel();
    void activeButtonMenuPanel();
    void activePausePanel();
    void activeFailPanel();
    void activeWinPanel();
    // The run's counts go into the totals once, by the panel or by a quit.
    void addRunToTotals();
    void activeLoadingPanel();
    engine::Routine disableAllPanel(engine::Ref<engine::GameObject> without);

    void fireActive(const engine::Ref<engine::GameObject>& icon);
    void showCount(const engine::Ref<engine::Label>& label,
                   const engine::Ref<engine::GameObject>& icon, int score);

    // --- power-up countdown ---
    void blanaCountLabel();
    engine::Routine CountDown();

    // --- the black cover ---
    engine::Routine FadeOut();
    void BlackFade();

    // --- leaving the level ---
    void coverAndHidePanels();
    engine::Routine Restart();
    engine::Routine OpenMenuLevel();
    void OpenNextLevel();

    // --- game services: the game ships without them ---
    void socialUpdate() {}
    void OnLeaderboards() {}
    void OnAchievements() {}
    void unlockAchievements(const std::string& /*id*/) {}
    void incrementingAchievement(const std::string& /*id*/) {}

    // --- tips ---
    void setTipsIndexForLevel(int level);
    void ShowTips0();
    void setTipShown(int index, bool shown);

    // --- interstitial ad ---
    void RequestInterstitial();
    void ShowBanner();
    void releaseInterstitial();

    float t = 0.0f;
    float duration = 1.0f;
    int tipsIndex = 0;
    engine::Ref<engine::GameObject> monsterIcon;
    engine::Ref<engine::GameObject> candiesIcon;
    engine::Ref<engine::Slider> blanaProgress;
    engine::Ref<engine::Label> blanaTime;
    engine::Ref<engine::GameObject> magnetIcon;
    engine::Ref<engine::GameObject> shieldIcon;
    int countdown = -1;
    engine::Ref<engine::Label> levelLabel;
    GameStatus currentStatus = GameStatus::Idle;
    bool scoreAdded = false;
    std::vector<engine::Ref<engine::GameObject>> tmpTipsPanel;
    std::array<std::array<int, 2>, kTipsRowCount> tipsArrayIndex{};
    std::array<int, 2> currentTipsIndex{};
    std::unique_ptr<engine::InterstitialAd> interstitial;
    std::function<void(const engine::InitializationStatus&)> initializationCallback;

    engine::Subscription candiesSubscription;
    engine::Subscription monsterSubscription;
    engine::Subscription statusSubscription;
    engine::Subscription modSubscription;
    engine::Subscription unlockedSubscription;
};

}  // namespace velmora
