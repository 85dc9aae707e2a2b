// Which hint a hint zone announces.
#pragma once

#include <cstdint>

namespace velmora {

enum class HintType : std::int32_t { slide = 0, jump = 1, dobleJump = 2 };

}  // namespace velmora
