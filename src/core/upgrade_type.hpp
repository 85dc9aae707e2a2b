// The four upgrades of the shop; the value is also the index of the upgrade's level.
#pragma once

#include <cstdint>

namespace velmora {

enum class UpgradeType : std::int32_t { shield = 0, magnet = 1, multipler = 2, bonus = 3 };

inline constexpr int kUpgradeTypeCount = 4;

}  // namespace velmora
