// The calls the process makes to SDL's drawing functions, counted where they
// enter SDL, as an LD_PRELOAD shim would count them: SDL_RenderGeometry*,
// SDL_RenderCopy*, SDL_RenderFill* and SDL_RenderDraw*. The program that
// links this defines those functions itself and hands each call on to SDL,
// so what the painter thinks it sends is checked against what SDL gets.
#pragma once

#include <cstdint>

namespace bench {

class SdlDrawCalls {
  public:
    // Calls since the program started.
    static std::int64_t total();
};

}  // namespace bench
