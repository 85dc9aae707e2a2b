// The run status. Restart is only ever announced, never held as the status.
#pragma once

#include <cstdint>

namespace velmora {

enum class GameStatus : std::int32_t {
    Idle = 0,
    Play = 1,
    Pause = 2,
    Restart = 3,
    Dead = 4,
    Win = 5
};

}  // namespace velmora
