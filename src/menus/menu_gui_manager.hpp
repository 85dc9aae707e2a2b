// The main menu's controller: new game, continue at the highest open level,
// the shop, back to the menu, the privacy policy, quit. Before it leaves the
// scene it hides its panels and shows the loading panel. Back from the shop,
// the menu comes up on the panel and the button that opened it.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace velmora {

class MenuGuiManager : public engine::Component {
  public:
    // Any of the four may be left unset.
    engine::Ref<engine::GameObject> MainPanel;
    engine::Ref<engine::GameObject> LevelsPanel;
    engine::Ref<engine::GameObject> CreditsPanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    // The privacy-policy page: a web address or the path of the game's own page.
    std::string PrivacyPolicyPage;

    void NewGame();
    void OpenNewGame();
    // The highest level open to the player (the "Continue" button).
    void ContinueGame();
    void OpenContinueGame();
    static int ContinueLevel();
    void Upgrades();
    void OpenUpgrades();
    void Menu();
    void PrivacyPolicy();
    void Exit();
    void Reward() {}
    void Achievement() {}
    void Leaderboard() {}
    void Login() {}

    void start() override;
    // Forgets where the shop was opened from (tests, a fresh start).
    static void ResetForTests();

  private:
    void rememberWayBack();
    void leaveFor(const char* openName, void (MenuGuiManager::*open)());
    void activeLoadingPanel();
    engine::Routine disableAllPanel(engine::Ref<engine::GameObject> without);
};

}  // namespace velmora
