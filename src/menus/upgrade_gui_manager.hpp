// The shop's controller: shows the candy balance and each upgrade's level as
// lit marks on its button, buys upgrades, and saves on the way back to the menu.
#pragma once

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

    void start() override;
    void fixedUpdate() override;

    void ShieldUpgrade();
    void MagnetUpgrade();
    void MultiplerUpgrade();
    void BonusUpgrade();
    // Saves the score, then the upgrades, then opens the menu.
    void Menu();

  private:
    void showProgress(UpgradeType upgradeType);

    engine::Ref<engine::GameObject> buttonShield;
    engine::Ref<engine::GameObject> buttonMagnet;
    engine::Ref<engine::GameObject> buttonMultipler;
    engine::Ref<engine::GameObject> buttonUnknow;
    engine::Ref<engine::Label> totalCandies;
    engine::Ref<engine::GameObject> button;
};

}  // namespace velmora
