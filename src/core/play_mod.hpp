// The active power-up. Announcing (Shield, off) ends every power-up.
#pragma once

#include <cstdint>

namespace velmora {

enum class PlayMod : std::int32_t { Magnet = 0, Shield = 1, None = 2 };

}  // namespace velmora
