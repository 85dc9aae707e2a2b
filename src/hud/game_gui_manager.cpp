#include "hud/game_gui_manager.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/game_manager.hpp"
#include "core/game_settings.hpp"
#include "core/level_manager.hpp"
#include "core/run_mode.hpp"
#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "core/velmora_utils.hpp"
#include "platform/ads/ad_request.hpp"
#include "platform/ads/interstitial_ad.hpp"
#include "platform/ads/mobile_ads.hpp"
#include "platform/anim/animator.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/log.hpp"
#include "platform/ui/panel.hpp"

namespace velmora {

using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::Time;

namespace {

// Pages per level number: the first and the last shown (both inclusive).
// Levels 10 to 20 and level 0 share the last row.
constexpr std::array<int, 2> kLaterLevelsTips = {8, 11};
constexpr std::array<std::array<int, 2>, 16> kTipsByLevel = {{
    kLaterLevelsTips,
    {1, 5},
    {1, 5},
    {6, 7},
    {6, 8},
    {6, 8},
    {6, 9},
    {7, 9},
    {7, 9},
    {7, 10},
    kLaterLevelsTips,
    kLaterLevelsTips,
    kLaterLevelsTips,
    kLaterLevelsTips,
    kLaterLevelsTips,
    kLaterLevelsTips,
}};

// Leaving the level: the loading panel comes this long after the press (in
// real seconds, whatever the scale), the next scene a second after the press.
constexpr float kLoadingPanelDelay = 0.3f;
constexpr float kSceneChangeDelay = 1.0f;
constexpr float kFadeSpeed = 1.5f;

void setShown(const Ref<GameObject>& panel, bool shown) {
    if (GameObject* p = panel.get()) {
        p->setActive(shown);
    }
}

// The cover's alpha and its panel component are set apart from its visibility.
void setCoverAlpha(const Ref<GameObject>& cover, float alpha) {
    GameObject* c = cover.get();
    if (engine::Panel* panel = c != nullptr ? c->getComponent<engine::Panel>() : nullptr) {
        panel->alpha = alpha;
    }
}

void setCoverEnabled(const Ref<GameObject>& cover, bool enabled) {
    GameObject* c = cover.get();
    if (engine::Panel* panel = c != nullptr ? c->getComponent<engine::Panel>() : nullptr) {
        panel->setEnabled(enabled);
    }
}

}  // namespace

GameGuiManager::GameGuiManager() = default;

GameGuiManager::~GameGuiManager() {
    releaseInterstitial();
}

// ---------------------------------------------------------------- lifecycle

void GameGuiManager::awake() {
    Time::setTimeScale(kOpeningTimeScale);
    setTipsIndexForLevel(engine::Scenes::activeBuildIndex());

    // The run state outlives the scene: every subscription goes at destruction.
    candiesSubscription = Score::Instance().CandiesChanged.subscribe(
        [this](int score) { Instance_CandiesChanged(score); });
    monsterSubscription = Score::Instance().MonsterChanged.subscribe(
        [this](int score) { Instance_MonsterChanged(score); });
    statusSubscription = GameManager::Instance().Status.subscribe(
        [this](GameStatus status) { Instance_StatusChanged(status); });
    modSubscription = GameManager::Instance().Mod.subscribe(
        [this](PlayMod mod, bool status) { Instance_Mod(mod, status); });
    unlockedSubscription = LevelManager::Instance().UnlockedNextLevel.subscribe(
        [this](int level) { Instance_UnlockedNextLevel(level); });

    if (GameObject* bar = ScorePanel.get()) {
        monsterIcon = bar->findChild("Monster");
        if (GameObject* label = bar->findChild("LevelLabel")) {
            levelLabel = label->getComponent<engine::Label>();
        }
        candiesIcon = bar->findChild("Candies");
    }
    if (GameObject* blana = BlanaPanel.get()) {
        if (GameObject* progress = blana->findChild("Progress")) {
            blanaProgress = progress->getComponent<engine::Slider>();
        }
        if (GameObject* time = blana->findChild("Time")) {
            blanaTime = time->getComponent<engine::Label>();
        }
        magnetIcon = blana->findChild("MagnetIcon");
        shieldIcon = blana->findChild("ShieldIcon");
    }
    if (engine::Label* label = levelLabel.get()) {
        label->setText(engine::Scenes::activeName());
    }

    // Requested now so that it can load while the level is played. A
    // practice or a watched run shows no ad.
    if (RunMode::savesProgress()) {
        RequestInterstitial();
    }
}

void GameGuiManager::start() {
    Time::setTimeScale(kOpeningTimeScale);
    startRoutine("FadeOut", FadeOut());
    tmpTipsPanel = VelmoraUtils::IsAndroidTv() ? TipsTVPanel : TipsPanel;
    ShowTips0();
}

void GameGuiManager::update() {
    if (currentStatus != GameStatus::Play) {
        return;
    }
    // Leaving the window pauses as the back button does: the run must not go
    // on unseen. Back leaves a practice run instead (PracticeRunner).
    const bool back =
        engine::Input::getButtonDown("Cancel") && RunMode::current() != RunKind::Practice;
    if (back || engine::Input::frame().focusLost) {
        GameManager::Instance().Pause();
    }
}

void GameGuiManager::onApplicationQuit() {
    if (currentStatus == GameStatus::Win) {
        addRunToTotals();
    }
}

void GameGuiManager::onDestroy() {
    candiesSubscription.reset();
    monsterSubscription.reset();
    statusSubscription.reset();
    modSubscription.reset();
    unlockedSubscription.reset();
    releaseInterstitial();
}

// ---------------------------------------------------------------- panels

void GameGuiManager::Instance_StatusChanged(GameStatus status) {
    currentStatus = status;
    switch (status) {
        case GameStatus::Play:
            startRoutine(disableAllPanel(ScorePanel));
            scheduleForStatus("activeScorePanel", 2.0f, status, &GameGuiManager::activeScorePanel);
            if (VelmoraUtils::IsAndroidTv()) {
                // A remote has no use for the touch controls.
                setShown(ArrowPanel, false);
                setShown(ButtonMenuPanel, false);
                return;
            }
            scheduleForStatus("activeArrowPanel", 1.0f, status, &GameGuiManager::activeArrowPanel);
            scheduleForStatus("activeButtonMenuPanel", 1.0f, status,
                              &GameGuiManager::activeButtonMenuPanel);
            return;
        case GameStatus::Pause:
            startRoutine(disableAllPanel(PausePanel));
            // The scale is the pause's own here, so this is one second of real time.
            scheduleForStatus("activePausePanel", Time::timeScale(), status,
                              &GameGuiManager::activePausePanel);
            return;
        case GameStatus::Dead:
            startRoutine(disableAllPanel(FailPanel));
            scheduleForStatus("activeFailPanel", 3.0f, status, &GameGuiManager::activeFailPanel);
            return;
        case GameStatus::Win:
            startRoutine(disableAllPanel(WinnerPanel));
            scheduleForStatus("activeWinPanel", 2.0f, status, &GameGuiManager::activeWinPanel);
            return;
        case GameStatus::Idle:
        case GameStatus::Restart:
            return;
    }
}

void GameGuiManager::scheduleForStatus(const char* name, float delay, GameStatus status,
                                       void (GameGuiManager::*show)()) {
    invoke(name, delay, [this, status, show] {
        if (currentStatus != status) {
            return;
        }
        (this->*show)();
    });
}

void GameGuiManager::activeScorePanel() {
    setShown(ScorePanel, true);
}

void GameGuiManager::activeArrowPanel() {
    setShown(ArrowPanel, true);
}

void GameGuiManager::activeButtonMenuPanel() {
    setShown(ButtonMenuPanel, true);
}

void GameGuiManager::activePausePanel() {
    setShown(PausePanel, true);
}

void GameGuiManager::activeFailPanel() {
    // A practice run goes back to its flag instead; a watched one ends.
    if (!RunMode::savesProgress()) {
        return;
    }
    setShown(FailPanel, true);
    ShowBanner();
}

void GameGuiManager::activeWinPanel() {
    // A practice or a watched run earns nothing: its runner shows what follows.
    if (!RunMode::savesProgress()) {
        return;
    }
    // Before the panel shows: its result display reads the new totals once.
    addRunToTotals();
    setShown(WinnerPanel, true);
}

void GameGuiManager::addRunToTotals() {
    // A practice or a watched run has earned nothing, quit or not.
    if (scoreAdded || !RunMode::savesProgress()) {
        return;
    }
    scoreAdded = true;
    Score::Instance().CalculateScore();
}

void GameGuiManager::activeLoadingPanel() {
    setShown(LoadingPanel, true);
}

Routine GameGuiManager::disableAllPanel(Ref<GameObject> without) {
    co_await engine::EndOfFrame{};
    // The black cover and the tip pages are not the run's panels.
    for (const Ref<GameObject>* panel : {&ButtonMenuPanel, &ArrowPanel, &ScorePanel, &FailPanel,
                                         &WinnerPanel, &BlanaPanel, &PausePanel, &LoadingPanel}) {
        GameObject* p = panel->get();
        if (p == nullptr || p == without.get()) {
            continue;
        }
        p->setActive(false);
    }
}

// ---------------------------------------------------------------- counters

void GameGuiManager::Instance_CandiesChanged(int score) {
    showCount(ScoreLabel, candiesIcon, score);
}

void GameGuiManager::Instance_MonsterChanged(int score) {
    showCount(MonsterLabel, monsterIcon, score);
}

void GameGuiManager::Instance_UnlockedNextLevel(int /*level*/) {}

void GameGuiManager::showCount(const Ref<engine::Label>& label, const Ref<GameObject>& icon,
                               int score) {
    engine::Label* l = label.get();
    if (l == nullptr) {
        return;
    }
    l->setText(std::to_string(score));
    // The reset to 0 at the start of a level is no catch worth a bounce.
    if (score > 0) {
        fireActive(icon);
    }
}

void GameGuiManager::fireActive(const Ref<GameObject>& icon) {
    GameObject* i = icon.get();
    if (i == nullptr) {
        return;
    }
    if (auto* animator = i->getComponent<engine::Animator>()) {
        animator->setTrigger("Active");
    }
}

// ---------------------------------------------------------------- countdown

void GameGuiManager::Instance_Mod(PlayMod mod, bool status) {
    if (mod == PlayMod::None) {
        return;
    }
    setShown(BlanaPanel, status);
    // Switching off only hides the bar; a running count still ends the power-up.
    if (!status) {
        return;
    }
    // The bar shows the picture of the power-up that runs.
    setShown(magnetIcon, mod == PlayMod::Magnet);
    setShown(shieldIcon, mod == PlayMod::Shield);
    countdown = -1;
    stopRoutines("CountDown");
    const UpgradeType upgrade = mod == PlayMod::Shield ? UpgradeType::shield : UpgradeType::magnet;
    // Computed wide and held within an int: the file's level is taken as it is.
    const std::int64_t length =
        std::int64_t{10} * UpgradeManager::Instance().GetLevel(upgrade) + kCountdownBase;
    countdown = static_cast<int>(std::clamp<std::int64_t>(length, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    startRoutine("CountDown", CountDown());
}

Routine GameGuiManager::CountDown() {
    while (countdown >= 0) {
        blanaCountLabel();
        --countdown;
        co_await engine::WaitForSeconds{1.0f};
    }
    GameManager::Instance().DeactiveMod();
}

void GameGuiManager::blanaCountLabel() {
    // The bar holds full from 10 seconds up.
    if (engine::Slider* progress = blanaProgress.get()) {
        progress->setValue(static_cast<float>(countdown) / 10.0f);
    }
    if (engine::Label* time = blanaTime.get()) {
        time->setText(std::to_string(countdown));
    }
}

// ---------------------------------------------------------------- the black cover

Routine GameGuiManager::FadeOut() {
    float alpha = 1.0f;
    t = 0.0f;
    setCoverAlpha(FadePanel, 1.0f);
    setShown(FadePanel, true);
    setCoverEnabled(FadePanel, true);
    // At the opening time scale this hardly moves: the cover clears once play begins.
    while (alpha > 0.0f) {
        alpha = engine::lerp(1.0f, 0.0f, kFadeSpeed * t);
        setCoverAlpha(FadePanel, alpha);
        t += Time::deltaTime() * duration;
        co_await engine::NextFrame{};
    }
    setCoverEnabled(FadePanel, false);
    setShown(FadePanel, false);
}

void GameGuiManager::BlackFade() {
    setShown(FadePanel, true);
    setCoverEnabled(FadePanel, true);
    setCoverAlpha(FadePanel, 1.0f);
}

// ---------------------------------------------------------------- buttons

void GameGuiManager::ButtonPlay() {
    GameManager::Instance().Play();
}

void GameGuiManager::ButtonPause() {
    GameManager::Instance().Pause();
}

void GameGuiManager::coverAndHidePanels() {
    BlackFade();
    startRoutine(disableAllPanel(LoadingPanel));
}

void GameGuiManager::ButtonRestart() {
    coverAndHidePanels();
    // Scaled so that it also comes in the pause menu's near-frozen time.
    invoke("activeLoadingPanel", Time::timeScale() * kLoadingPanelDelay,
           [this] { activeLoadingPanel(); });
    startRoutine(Restart());
}

void GameGuiManager::ButtonMenu() {
    coverAndHidePanels();
    invoke("activeLoadingPanel", Time::timeScale() * kLoadingPanelDelay,
           [this] { activeLoadingPanel(); });
    startRoutine(OpenMenuLevel());
}

void GameGuiManager::ButtonNext() {
    coverAndHidePanels();
    // After a win the scale is 1: plain game time is real time here.
    invoke("activeLoadingPanel", kLoadingPanelDelay, [this] { activeLoadingPanel(); });
    invoke("OpenNextLevel", kSceneChangeDelay, [this] { OpenNextLevel(); });
}

void GameGuiManager::ButtonContinue() {
    ButtonNext();
}

Routine GameGuiManager::Restart() {
    co_await WaitForRealSeconds(kSceneChangeDelay);
    Time::setTimeScale(GameManager::kPlayTimeScale);
    GameManager::Instance().Restart();
}

Routine GameGuiManager::OpenMenuLevel() {
    co_await WaitForRealSeconds(kSceneChangeDelay);
    Time::setTimeScale(GameManager::kPlayTimeScale);
    engine::Scenes::load("Menu");
}

void GameGuiManager::OpenNextLevel() {
    LevelManager::Instance().OpenNextLevel();
}

Routine GameGuiManager::WaitForRealSeconds(float time) {
    const double start = Time::realtimeSinceStartup();
    while (Time::realtimeSinceStartup() < start + static_cast<double>(time)) {
        co_await engine::NextFrame{};
    }
}

// ---------------------------------------------------------------- tips

namespace {
// Every row (8, 11), then rows 0 to 15 from the table.
std::array<std::array<int, 2>, GameGuiManager::kTipsRowCount> tipsTable() {
    std::array<std::array<int, 2>, GameGuiManager::kTipsRowCount> rows{};
    rows.fill(kLaterLevelsTips);
    std::copy(kTipsByLevel.begin(), kTipsByLevel.end(), rows.begin());
    return rows;
}
}  // namespace

std::array<int, 2> GameGuiManager::tipPagesOfLevel(int level) {
    const bool known = level >= 0 && level < kTipsRowCount;
    return tipsTable()[static_cast<std::size_t>(known ? level : 0)];
}

void GameGuiManager::setTipsIndexForLevel(int level) {
    tipsArrayIndex = tipsTable();
    currentTipsIndex = tipPagesOfLevel(level);
}

void GameGuiManager::setTipShown(int index, bool shown) {
    // A page set shorter than the level's row simply ends early.
    if (index < 0 || index >= static_cast<int>(tmpTipsPanel.size())) {
        return;
    }
    setShown(tmpTipsPanel[static_cast<std::size_t>(index)], shown);
}

void GameGuiManager::ShowTips0() {
    setTipShown(0, true);
    tipsIndex = currentTipsIndex[0];
    setTipShown(tipsIndex, true);
}

void GameGuiManager::ShowNextTip() {
    const int n = static_cast<int>(tmpTipsPanel.size());
    if (tipsIndex < n) {
        setTipShown(tipsIndex, false);
        ++tipsIndex;
    }
    if (tipsIndex >= n || tipsIndex > currentTipsIndex[1]) {
        DisableTips();
        return;
    }
    setTipShown(tipsIndex, true);
}

void GameGuiManager::DisableTips() {
    for (const Ref<GameObject>& page : tmpTipsPanel) {
        setShown(page, false);
    }
    GameManager::Instance().Play();
}

// ---------------------------------------------------------------- interstitial ad

void GameGuiManager::releaseInterstitial() {
    if (!interstitial) {
        return;
    }
    interstitial->Destroy();
    interstitial.reset();
}

void GameGuiManager::RequestInterstitial() {
    releaseInterstitial();
    interstitial = std::make_unique<engine::InterstitialAd>(GameSettings::kInterstitialAdUnitId);
    engine::AdRequest::Builder builder;
    if (GameManager::Instance().PersonalizeAds()) {
        engine::Log::info("personalized");
    } else {
        engine::Log::info("non-personalized");
        builder.AddExtra("npa", "1");
    }
    // Whether it loads is not followed: an ad that never loads is never shown.
    interstitial->LoadAd(builder.Build());
}

void GameGuiManager::ShowBanner() {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
    }
}

void GameGuiManager::InitAds() {
    if (!initializationCallback) {
        initializationCallback = [](const engine::InitializationStatus&) {};
    }
    engine::MobileAds::Initialize(initializationCallback);
}

}  // namespace velmora
