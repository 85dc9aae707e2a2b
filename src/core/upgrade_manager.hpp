// The levels (0 to 4) of the four upgrades the shop sells for candies, kept
// in "upgrade.jv" as the four levels in UpgradeType order, ";"-separated.
// A purchase raises one upgrade by one level for a fixed price taken from the
// candy balance; it reaches the file only at Save().
#pragma once

#include <array>
#include <string>

#include "core/upgrade_type.hpp"

namespace velmora {

class UpgradeManager {
  public:
    static constexpr const char* kFileName = "/upgrade.jv";
    static constexpr int kMaxLevel = 4;

    // The single instance, created on first use (reading the upgrade file).
    static UpgradeManager& Instance();
    // Drops the instance so that the next Instance() reads the file afresh.
    static void ResetForTests();

    // All levels 0; reads no file (Instance() does that).
    UpgradeManager();
    UpgradeManager(const UpgradeManager&) = delete;
    UpgradeManager& operator=(const UpgradeManager&) = delete;

    // Throws std::out_of_range for a value outside UpgradeType.
    int GetLevel(UpgradeType upgradeType) const;
    // The level the upgrade acts at: the file's values are taken without a
    // range test, and a level outside 0..kMaxLevel counts as the nearest end.
    int LevelInEffect(UpgradeType upgradeType) const;
    // Buys one level when the balance is above the price and the upgrade is
    // below the top level; refuses silently otherwise.
    void Upgrade(UpgradeType upgradeType);
    void Save();
    // What one level costs: the balance must be above it.
    int Price() const { return price; }

  private:
    void loadUpgradeFromFile();
    void saveUpgradeToFile();

    std::array<int, kUpgradeTypeCount> level{};
    int price = 800;
};

}  // namespace velmora
