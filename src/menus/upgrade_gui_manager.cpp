/*
 * Shows the shop's state by polling and changes it by purchase. start() looks up the four cards
 * and the candy counter once; fixedUpdate() then rereads the balance, the levels and the price
 * from Score and UpgradeManager and rewrites the texts and marks. The four upgrade buttons go
 * through buy(), which either saves both stores or hands over to refuse(). No level or balance is
 * kept here, so a purchase appears at the next fixed update.
 */
#include "menus/upgrade_gui_manager.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_sprite.hpp"

namespace velmora {

namespace {
// A short list or an unset entry gives null, so a scene without a panel leaves its refs unset and
// the later steps skip them.
engine::GameObject* childOf(const std::vector<engine::Ref<engine::GameObject>>& panels,
                            std::size_t panel, const char* name) {
    if (panel >= panels.size() || !panels[panel]) {
        return nullptr;
    }
    return panels[panel]->findChild(name);
}

// Passes quietly over a null node, a missing child or a child without a label, so a card may leave
// out its Effect or Price line.
void setText(engine::GameObject* node, const char* child, const std::string& text) {
    engine::GameObject* o = node != nullptr ? node->findChild(child) : nullptr;
    if (engine::Label* label = o != nullptr ? o->getComponent<engine::Label>() : nullptr) {
        label->setText(text);
    }
}

// A power-up runs ten seconds longer per level: the level's countdown starts
// at 10 L + 8 and the power-up ends a second after it shows 0. Worked out as
// the run does, wide and held within an int, for a level the file holds far
// out of range; a count that starts below 0 ends the power-up at once.
std::int64_t powerUpSeconds(int level) {
    // Level 0 gives 8 here and 9 s in the end; level 1 gives 18 and 19 s. The product is 64-bit
    // because ten times a large int level would overflow an int before the clamp could act.
    const std::int64_t countdown =
        std::clamp<std::int64_t>(std::int64_t{10} * level + 8, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max());
    // The added second needs the wide type too when the countdown sits at the int maximum. Level
    // -1 gives -2, then -1, and so 0.
    return std::max<std::int64_t>(countdown + 1, 0);
}

const char* nameOf(UpgradeType upgradeType) {
    switch (upgradeType) {
        case UpgradeType::shield:
            return "shield";
        case UpgradeType::magnet:
            return "magnet";
        case UpgradeType::multipler:
            return "multiplier";
        case UpgradeType::bonus:
            return "bonus";
    }
    return "upgrade";
}

constexpr UpgradeType kAllUpgrades[] = {UpgradeType::shield, UpgradeType::magnet,
                                        UpgradeType::multipler, UpgradeType::bonus};
}  // namespace

std::string UpgradeGuiManager::effectAt(UpgradeType upgradeType, int level) {
    switch (upgradeType) {
        case UpgradeType::shield:
        case UpgradeType::magnet:
            return std::to_string(powerUpSeconds(level)) + " s";
        case UpgradeType::multipler:
            return "\u00d7" + std::to_string(UpgradeManager::CandyFactorAt(level));
        case UpgradeType::bonus:
            return "";
    }
    return "";
}

std::string UpgradeGuiManager::effectLine(UpgradeType upgradeType, int level) {
    if (upgradeType == UpgradeType::bonus) {
        // Nothing in the game reads the bonus: the card must not promise more.
        return "No effect on a run";
    }
    if (level >= UpgradeManager::kMaxLevel) {
        return "Now " + effectAt(upgradeType, level) + ", the most";
    }
    // Level 0 of the shield reads "Now 9 s, next 19 s". The check above keeps level + 1 from
    // passing the top level.
    return "Now " + effectAt(upgradeType, level) + ", next " + effectAt(upgradeType, level + 1);
}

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
    for (UpgradeType upgradeType : kAllUpgrades) {
        showOffer(upgradeType);
    }
}

engine::GameObject* UpgradeGuiManager::buttonOf(UpgradeType upgradeType) const {
    switch (upgradeType) {
        case UpgradeType::shield:
            return buttonShield.get();
        case UpgradeType::magnet:
            return buttonMagnet.get();
        case UpgradeType::multipler:
            return buttonMultipler.get();
        case UpgradeType::bonus:
            return buttonUnknow.get();
    }
    return nullptr;
}

void UpgradeGuiManager::showOffer(UpgradeType upgradeType) {
    const UpgradeManager& upgrades = UpgradeManager::Instance();
    const int level = upgrades.GetLevel(upgradeType);
    engine::GameObject* card = buttonOf(upgradeType);
    setText(card, "Effect", effectLine(upgradeType, level));
    // The same test as in effectLine(), so the price and the effect switch to their top-level
    // wording together.
    setText(card, "Price",
            level >= UpgradeManager::kMaxLevel ? std::string("Top level")
                                               : std::to_string(upgrades.Price()) + " candies");
}

// button is only a working copy, set anew for each upgrade; after fixedUpdate() it holds the
// shield's card, the last one shown. Level 2 lights Level1 and Level2 and stops at the third mark;
// a level above 4 lights no more than the four marks.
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
    buy(UpgradeType::shield);
}

void UpgradeGuiManager::MagnetUpgrade() {
    buy(UpgradeType::magnet);
}

void UpgradeGuiManager::MultiplerUpgrade() {
    buy(UpgradeType::multipler);
}

void UpgradeGuiManager::BonusUpgrade() {
    buy(UpgradeType::bonus);
}

// Success is read from the level, before against after: an unchanged level counts as a refusal,
// whether the price or the top level stopped it. refuse() tells the two apart.
void UpgradeGuiManager::buy(UpgradeType upgradeType) {
    UpgradeManager& upgrades = UpgradeManager::Instance();
    const int before = upgrades.GetLevel(upgradeType);
    upgrades.Upgrade(upgradeType);
    if (upgrades.GetLevel(upgradeType) == before) {
        refuse(upgradeType, before);
        return;
    }
    // A refusal's message stays up until a purchase goes through or another refusal replaces it.
    if (engine::Label* notice = Notice.get()) {
        notice->setText("");
    }
    // Kept at once: a window closed in the shop must not take the purchase
    // with it. The way back to the menu saves again, as it always has.
    Score::Instance().Save();
    // Both stores are written, since the balance is kept in Score and the level in UpgradeManager;
    // saving one alone could leave them at odds after a restart.
    upgrades.Save();
}

void UpgradeGuiManager::refuse(UpgradeType upgradeType, int level) {
    engine::GameObject* card = buttonOf(upgradeType);
    // A card without a button is not shaken, but the notice below still gives the reason.
    if (auto* b = card != nullptr ? card->getComponent<engine::Button>() : nullptr) {
        b->refuse();
    }
    engine::Label* notice = Notice.get();
    if (notice == nullptr) {
        return;
    }
    // Checked before the price is named, because at the top level no balance would help.
    if (level >= UpgradeManager::kMaxLevel) {
        notice->setText(std::string("The ") + nameOf(upgradeType) + " is at its top level");
        return;
    }
    // The balance must be above the price. The line names the price the
    // card shows, and the balance, rather than a count of one candy more
    // than the card says.
    notice->setText("You need more than " + std::to_string(UpgradeManager::Instance().Price()) +
                    " candies (you have " + std::to_string(Score::Instance().GetTotalCandies()) +
                    ")");
}

void UpgradeGuiManager::Menu() {
    Score::Instance().Save();
    UpgradeManager::Instance().Save();
    engine::Scenes::load("Menu");
}

}  // namespace velmora
