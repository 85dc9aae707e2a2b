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
    // The run's candy factor: the multiplier's level plus one. The file's
    // values are taken without a range test, so a stored 9 multiplies by 10;
    // only the one level whose sum would not fit in an int stops at its end.
    int CandyFactor() const;
    // The candy factor the multiplier gives at `level`, for the shop's card.
    static int CandyFactorAt(int level);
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
