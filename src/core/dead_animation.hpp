// How a death is shown: blesk is the lightning death of the laser.
#pragma once

#include <cstdint>

namespace velmora {

enum class DeadAnimation : std::int32_t { normal = 0, blesk = 1 };

}  // namespace velmora
