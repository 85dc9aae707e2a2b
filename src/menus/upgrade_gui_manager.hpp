// The shop's controller: shows the candy balance and each upgrade's level as
// lit marks on its button, with what the upgrade does now and at its next
// level, buys upgrades, and saves on the way back to the menu. A purchase is
// also saved the moment it succeeds, so that closing the window in the shop
// loses nothing; one that fails shakes its card and says why.
#pragma once

#include <string>
#include <vector>

#include "core/upgrade_type.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/label.hpp"

namespace velmora {

class UpgradeGuiManager : public engine::Component {
  public:
    // Entry 0 holds the four upgrade buttons, entry 1 the candy counter.
    std::vector<engine::Ref<engine::GameObject>> panels;
    // The line that says why a purchase did not go through (may be unset).
    engine::Ref<engine::Label> Notice;

    void start() override;
    void fixedUpdate() override;

    void ShieldUpgrade();
    void MagnetUpgrade();
    void MultiplerUpgrade();
    void BonusUpgrade();
    // Saves the score, then the upgrades, then opens the menu.
    void Menu();

    // What an upgrade does at `level`, as its card says it ("9 s", "x3").
    static std::string effectAt(UpgradeType upgradeType, int level);
    // The card's line of what the upgrade does now and next.
    static std::string effectLine(UpgradeType upgradeType, int level);

  private:
    void buy(UpgradeType upgradeType);
    void refuse(UpgradeType upgradeType, int level);
    engine::GameObject* buttonOf(UpgradeType upgradeType) const;
    void showProgress(UpgradeType upgradeType);
    void showOffer(UpgradeType upgradeType);

    engine::Ref<engine::GameObject> buttonShield;
    engine::Ref<engine::GameObject> buttonMagnet;
    engine::Ref<engine::GameObject> buttonMultipler;
    engine::Ref<engine::GameObject> buttonUnknow;
    engine::Ref<engine::Label> totalCandies;
    engine::Ref<engine::GameObject> button;
};

}  // namespace velmora
