// The checkpoints of the level run being played: frames of the run, counted
// from the level scene's opening, at which a practice run starts again after
// a death, with where the character stood (the flag). A normal run takes them
// too, unseen, so that "Practice from here" has them. They outlive the level
// scene being made again to go back to one; a fresh run of a level starts
// without any.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/math.hpp"

namespace velmora {

class PracticeRun {
  public:
    // A death this soon after coming back to a checkpoint, twice running,
    // gives the checkpoint up for the one before it: the run cannot be
    // saved from there.
    static constexpr std::int64_t kHopelessFrames = 60;
    static constexpr std::size_t kExpectedCheckpoints = 1024;

    struct Checkpoint {
        std::int64_t frame = 0;
        engine::Vec2 position;
        bool operator==(const Checkpoint&) const = default;
    };

    // A fresh run of a level: no checkpoints, no returns.
    static void forget();

    // Keeps a checkpoint at `frame`, unless one at that frame or later is
    // kept already (going back plays the same frames again).
    static void add(const Checkpoint& checkpoint);
    static const std::vector<Checkpoint>& checkpoints();
    // The checkpoint a death goes back to; none before the first.
    static const Checkpoint* last();

    // A death at `frame`: the checkpoint to go back to, the one before the
    // last when the run died twice within kHopelessFrames of coming back to
    // it. Counts the return. None when there is no checkpoint.
    static const Checkpoint* backAfterDeath(std::int64_t frame);
    // How often the run went back to a checkpoint.
    static int returns();
    // The frame the run last came back to; -1 before any return.
    static std::int64_t returnedTo();
};

}  // namespace velmora
