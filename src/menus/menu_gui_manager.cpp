/*
 * Carries out the menu's buttons. Starting a game, continuing and opening the shop share one way
 * out: the panels are hidden, a loading panel appears and the scene opens a second later. The trip
 * to the shop also records the panel and button the player left from, and start() uses that record
 * to put the menu back as it was. The record holds names rather than references, since the objects
 * are looked up afresh in the menu that comes up.
 */
#include "menus/menu_gui_manager.hpp"

#include <algorithm>
#include <utility>

#include "core/level_manager.hpp"
#include "menus/arrow_detect.hpp"
#include "menus/privacy_policy.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/os/os.hpp"
#include "platform/ui/button.hpp"

namespace velmora {

namespace {

// The panel of the menu and the button on it (a path from the panel) that
// opened the shop, and the main panel's button that opened that panel; the
// shop leads back only to the menu.
struct WayBack {
    std::string panel;
    std::string button;
    std::string mainButton;
};

// Null stands for both a missing panel and one without navigation, so callers need a single test.
ArrowDetect* navigationOf(engine::GameObject* panel) {
    return panel != nullptr ? panel->getComponent<ArrowDetect>() : nullptr;
}

WayBack& wayBack() {
    // Static, so it outlives the component that wrote it and is still there when the menu scene is
    // loaded again.
    static WayBack back;
    return back;
}

}  // namespace

void MenuGuiManager::NewGame() {
    leaveFor("OpenNewGame", &MenuGuiManager::OpenNewGame);
}

void MenuGuiManager::OpenNewGame() {
    engine::Scenes::load(1);
}

void MenuGuiManager::ContinueGame() {
    leaveFor("OpenContinueGame", &MenuGuiManager::OpenContinueGame);
}

void MenuGuiManager::OpenContinueGame() {
    engine::Scenes::load(ContinueLevel());
}

int MenuGuiManager::ContinueLevel() {
    // A stored 0 continues at level 1, and a value past the total at the last level, so a level
    // number in range is always loaded.
    return std::clamp(LevelManager::Instance().GetMaxLevel(), 1, LevelManager::TotalLevelCount);
}

void MenuGuiManager::Upgrades() {
    // The focus and the panels are read now, before leaveFor() starts hiding them.
    rememberWayBack();
    leaveFor("OpenUpgrades", &MenuGuiManager::OpenUpgrades);
}

void MenuGuiManager::rememberWayBack() {
    // Cleared first, so each early return below leaves an empty record and not the place of an
    // earlier visit.
    wayBack() = {};
    const engine::Button* focused = engine::Button::focused();
    if (focused == nullptr) {
        return;
    }
    std::string path;
    const engine::GameObject* o = &focused->gameObject();
    // Climbs until `o` is a direct child of this object, which is the panel. Names are put in
    // front on the way: a button "Shop" inside "Row" inside the panel gives "Row/Shop", without
    // the panel's own name.
    for (; o->parent() != nullptr && o->parent() != &gameObject(); o = o->parent()) {
        path = path.empty() ? o->name() : o->name() + "/" + path;
    }
    // Gives up when the focus lies outside this object's tree, or when the focused button is
    // itself a direct child and so has no panel around it.
    if (o->parent() != &gameObject() || path.empty()) {
        return;
    }
    wayBack() = {o->name(), path, {}};
    const ArrowDetect* main = navigationOf(MainPanel.get());
    // When the shop was opened from the main panel itself there is no opener to note, and
    // mainButton stays empty.
    if (main != nullptr && main->SelectedButton() != nullptr && o != MainPanel.get()) {
        wayBack().mainButton = main->SelectedButton()->gameObject().name();
    }
}

void MenuGuiManager::start() {
    // Taken and emptied in one step, so the place is restored once and a later start() begins as
    // usual.
    const WayBack back = std::exchange(wayBack(), {});
    engine::GameObject* panel = back.panel.empty() ? nullptr : gameObject().findChild(back.panel);
    engine::GameObject* button = panel != nullptr ? panel->findChild(back.button) : nullptr;
    // If either name is no longer found, the menu keeps the panels as they came up.
    if (button == nullptr) {
        return;
    }
    engine::GameObject* main = MainPanel.get();
    if (main != nullptr && main != panel) {
        // Back from that panel, the main panel stands on the button that opened it.
        engine::GameObject* opener =
            back.mainButton.empty() ? nullptr : main->findChild(back.mainButton);
        ArrowDetect* mainNavigation = navigationOf(main);
        if (opener != nullptr && mainNavigation != nullptr) {
            mainNavigation->Select(opener->getComponent<engine::Button>());
        }
        main->setActive(false);
        panel->setActive(true);
    }
    // The panel's navigation takes its cell from the focus.
    button->sendMessage("OnHover", true);
}

void MenuGuiManager::ResetForTests() {
    wayBack() = {};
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
    startRoutine(disableAllPanel(LoadingPanel));
    invoke("activeLoadingPanel", 0.1f, [this] { activeLoadingPanel(); });
    invoke(openName, 1.0f, [this, open] { (this->*open)(); });
}

void MenuGuiManager::activeLoadingPanel() {
    if (engine::GameObject* panel = LoadingPanel.get()) {
        panel->setActive(true);
    }
}

// `without` is taken by value, so the routine keeps its own copy across the wait. Waiting for the
// end of the frame leaves the panels active while the press is still being handled.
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
