#include "menus/upgrade_gui_manager.hpp"

#include <string>

#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/ui/ui_sprite.hpp"

namespace velmora {

namespace {
engine::GameObject* childOf(const std::vector<engine::Ref<engine::GameObject>>& panels,
                            std::size_t panel, const char* name) {
    if (panel >= panels.size() || !panels[panel]) {
        return nullptr;
    }
    return panels[panel]->findChild(name);
}
}  // namespace

void UpgradeGuiManager::start() {
    buttonMagnet = childOf(panels, 0, "ButtonMagnet");
    buttonShield = childOf(panels, 0, "ButtonShield");
    buttonMultipler = childOf(panels, 0, "ButtonMultipler");
    buttonUnknow = childOf(panels, 0, "ButtonBonus");
    if (engine::GameObject* counter = childOf(panels, 1, "TotalCandies")) {
        totalCandies = counter->getComponent<engine::Label>();
    }
}

void UpgradeGuiManager::fixedUpdate() {
    if (engine::Label* label = totalCandies.get()) {
        label->setText(std::to_string(Score::Instance().GetTotalCandies()));
    }
    showProgress(UpgradeType::bonus);
    showProgress(UpgradeType::magnet);
    showProgress(UpgradeType::multipler);
    showProgress(UpgradeType::shield);
}

void UpgradeGuiManager::showProgress(UpgradeType upgradeType) {
    const int level = UpgradeManager::Instance().GetLevel(upgradeType);
    switch (upgradeType) {
        case UpgradeType::shield:
            button = buttonShield;
            break;
        case UpgradeType::magnet:
            button = buttonMagnet;
            break;
        case UpgradeType::multipler:
            button = buttonMultipler;
            break;
        case UpgradeType::bonus:
            button = buttonUnknow;
            break;
    }
    engine::GameObject* node = button.get();
    if (node == nullptr) {
        return;
    }
    // Marks are only ever lit: levels only grow.
    static constexpr const char* kMarks[] = {"Level1", "Level2", "Level3", "Level4"};
    for (int i = 0; i < 4; ++i) {
        if (level < i + 1) {
            break;
        }
        engine::GameObject* mark = node->findChild(kMarks[i]);
        engine::UiSprite* sprite =
            mark != nullptr ? mark->getComponent<engine::UiSprite>() : nullptr;
        if (sprite != nullptr) {
            sprite->color = engine::Color::white();
        }
    }
}

void UpgradeGuiManager::ShieldUpgrade() {
    UpgradeManager::Instance().Upgrade(UpgradeType::shield);
}

void UpgradeGuiManager::MagnetUpgrade() {
    UpgradeManager::Instance().Upgrade(UpgradeType::magnet);
}

void UpgradeGuiManager::MultiplerUpgrade() {
    UpgradeManager::Instance().Upgrade(UpgradeType::multipler);
}

void UpgradeGuiManager::BonusUpgrade() {
    UpgradeManager::Instance().Upgrade(UpgradeType::bonus);
}

void UpgradeGuiManager::Menu() {
    Score::Instance().Save();
    UpgradeManager::Instance().Save();
    engine::Scenes::load("Menu");
}

}  // namespace velmora
