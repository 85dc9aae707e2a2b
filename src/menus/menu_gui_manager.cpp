/*
 * Leaves the menu in timed steps or at once. NewGame() and Upgrades() go through leaveFor(), which
 * hides the panels, then shows the loading panel, then loads the scene; Menu() loads its scene
 * directly.
 */
#include "menus/menu_gui_manager.hpp"

#include "menus/privacy_policy.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/os/os.hpp"

namespace velmora {

void MenuGuiManager::NewGame() {
    leaveFor("OpenNewGame", &MenuGuiManager::OpenNewGame);
}

void MenuGuiManager::OpenNewGame() {
    engine::Scenes::load(1);
}

void MenuGuiManager::Upgrades() {
    leaveFor("OpenUpgrades", &MenuGuiManager::OpenUpgrades);
}

void MenuGuiManager::OpenUpgrades() {
    engine::Scenes::load("Shop");
}

void MenuGuiManager::Menu() {
    engine::Scenes::load("Menu");
}

void MenuGuiManager::PrivacyPolicy() {
    velmora::PrivacyPolicy::open(PrivacyPolicyPage);
}

void MenuGuiManager::Exit() {
    engine::Os::quit();
}

void MenuGuiManager::leaveFor(const char* openName, void (MenuGuiManager::*open)()) {
    // Three steps run from this one call: panels hidden at the end of the frame, loading panel on
    // after 0.1 s, scene opened after 1 s.
    startRoutine(disableAllPanel(LoadingPanel));
    invoke("activeLoadingPanel", 0.1f, [this] { activeLoadingPanel(); });
    invoke(openName, 1.0f, [this, open] { (this->*open)(); });
}

void MenuGuiManager::activeLoadingPanel() {
    if (engine::GameObject* panel = LoadingPanel.get()) {
        panel->setActive(true);
    }
}

// `without` is taken by value because the routine goes on after its co_await, when a reference to
// the caller's argument might no longer hold.
engine::Routine MenuGuiManager::disableAllPanel(engine::Ref<engine::GameObject> without) {
    co_await engine::EndOfFrame{};
    for (const auto* panel : {&LevelsPanel, &MainPanel, &CreditsPanel, &LoadingPanel}) {
        engine::GameObject* p = panel->get();
        if (p != nullptr && p != without.get()) {
            p->setActive(false);
        }
    }
}

}  // namespace velmora
