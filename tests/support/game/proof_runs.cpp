/*
 * Loads a level's stored replay from the assets for a test, whole or cut to its first frames.
 */
#include "support/game/proof_runs.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "scenes/asset_paths.hpp"

namespace velmora::test {

engine::Replay proofRun(int level, std::int64_t frames) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.replay", level);
    engine::ParsedReplay loaded = engine::Replay::load((assetsDir() / "replays" / name).string());
    EXPECT_TRUE(loaded.replay) << loaded.error;
    if (!loaded.replay) {
        // EXPECT_TRUE only records the failure, so without this return the missing replay would be
        // dereferenced below.
        return engine::Replay{};
    }
    return frames < 0 ? std::move(*loaded.replay) : loaded.replay->firstFrames(frames);
}

}  // namespace velmora::test
