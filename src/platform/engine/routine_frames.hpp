// Where routines keep their frames: blocks of the sizes routines ask for,
// made a few at a time, given back to this pool when a routine ends and
// handed out again to the next, so that starting a routine in play (a
// candy's sparkle, a fade) allocates nothing once the game has run for a
// while. One pool a thread; the blocks stay with the process.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

class RoutineFrames {
  public:
    // Sizes are rounded up to this; frames up to kLargest come from the pool.
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kLargest = 4096;

    static void* take(std::size_t size);
    static void give(void* block, std::size_t size) noexcept;

  private:
    struct Free {
        Free* next;
    };
    static std::array<Free*, kLargest / kStep + 1>& lists();
};

}  // namespace engine
