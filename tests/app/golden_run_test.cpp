// The simulation's results, pinned bit for bit: level 20's proof run played
// headless through the real level scene, with the state of the character and
// of every physics body folded into one hash once a second of the run and at
// its end. Any change to what the simulation computes (physics, the clock,
// the order of the frame, the level map, the character's rules) changes the
// hash, even one that leaves the run's result line as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/run_outcome.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/replay.hpp"
#include "platform/input/replay_player.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/build_list.hpp"
#include "support/game/core_fixture.hpp"
#include "support/game/state_hash.hpp"

namespace velmora {
namespace {

// The hash of level 20's proof run on this code. Only a deliberate change to
// the simulation may move it, and then the proof runs must be found again.
constexpr std::uint64_t kGoldenHash = 0x4378c8e7f58aa62cull;
constexpr int kGoldenLevel = 20;
constexpr std::int64_t kFramesBetweenSamples = 60;

class GoldenRunTest : public test::CoreFixture {
  protected:
    void SetUp() override {
        test::CoreFixture::SetUp();
        registerGameScenes(engine::Engine::instance().scenes());
    }
    void TearDown() override {
        engine::Engine::instance().setInputSource(nullptr);
        test::CoreFixture::TearDown();
    }
};

TEST_F(GoldenRunTest, ProofRunOfTheLastLevelGivesTheSameStateBitForBit) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.replay", kGoldenLevel);
    engine::ParsedReplay loaded = engine::Replay::load((assetsDir() / "replays" / name).string());
    ASSERT_TRUE(loaded.replay) << loaded.error;
    const std::int64_t inputFrames = loaded.replay->frameCount();

    engine::ReplayPlayer player(std::move(*loaded.replay));
    engine::Engine& e = engine::Engine::instance();
    e.setInputSource(&player);
    e.scenes().openNow(kGoldenLevel);
    RunOutcome outcome;
    test::StateHash hash;
    while (!outcome.ended() && !outcome.over(inputFrames)) {
        e.runHeadlessFrames(1);
        if (engine::Time::frameCount() % kFramesBetweenSamples == 0) {
            hash.addSample(*e.scenes().activeScene());
        }
    }
    hash.addSample(*e.scenes().activeScene());

    char found[24];
    std::snprintf(found, sizeof found, "0x%016llx", static_cast<unsigned long long>(hash.value()));
    EXPECT_EQ(hash.value(), kGoldenHash)
        << "The simulation's results changed (" << outcome.line() << ", hash " << found
        << "). If that was intended, find the proof runs again (scripts/find-proof-runs) and "
           "set kGoldenHash in this file to the new hash.";
}

}  // namespace
}  // namespace velmora
