// The levels' stored proof runs, for tests that play the real levels.
#pragma once

#include <cstdint>

#include "platform/input/replay.hpp"

namespace velmora::test {

// "replays/levelNN.replay" of the assets, read (an empty replay and a
// failure of the calling test when it cannot be); with `frames`, only its
// first frames, after which nothing is pressed.
engine::Replay proofRun(int level, std::int64_t frames = -1);

}  // namespace velmora::test
