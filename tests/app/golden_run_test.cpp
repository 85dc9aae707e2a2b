// The simulation's results, pinned bit for bit: level 20's proof run played
// headless through the real level scene, with the state of the character and
// of every physics body folded into one hash once a second of the run and at
// its end. Any change to what the simulation computes (physics, the clock,
// the order of the frame, the level map, the character's rules) changes the
// hash, even one that leaves the run's result line as it was.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/run_outcome.hpp"
#include "core/score.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/replay.hpp"
#include "platform/input/replay_player.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/build_list.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

// The hash of level 20's proof run on this code. Only a deliberate change to
// the simulation may move it, and then the proof runs must be found again.
constexpr std::uint64_t kGoldenHash = 0x4378c8e7f58aa62cull;
constexpr int kGoldenLevel = 20;
constexpr std::int64_t kFramesBetweenSamples = 60;

// FNV-1a over exact bit patterns: -0.0 and 0.0 differ, as they may in Box2D.
class StateHash {
  public:
    void add(std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            value_ = (value_ ^ ((word >> (8 * i)) & 0xffu)) * 0x100000001b3ull;
        }
    }
    void add(float f) { add(std::uint64_t{std::bit_cast<std::uint32_t>(f)}); }
    void add(double d) { add(std::bit_cast<std::uint64_t>(d)); }
    void add(engine::Vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(engine::Vec3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

void addBodies(StateHash& hash, const engine::Scene& scene) {
    std::uint64_t bodies = 0;
    for (const auto& object : scene.objects()) {
        const auto* body = object->getComponent<engine::Rigidbody2D>();
        if (body == nullptr) {
            continue;
        }
        ++bodies;
        hash.add(body->position());
        hash.add(body->rotation());
        hash.add(body->velocity());
        hash.add(body->angularVelocity());
        hash.add(std::uint64_t{body->isAwake()});
    }
    hash.add(bodies);
}

void addCharacter(StateHash& hash, const engine::Scene& scene) {
    const engine::GameObject* player = scene.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    hash.add(player->transform().position());
    hash.add(player->transform().rotation());
}

void addSample(StateHash& hash, const engine::Scene& scene) {
    hash.add(static_cast<std::uint64_t>(engine::Time::frameCount()));
    hash.add(static_cast<std::uint64_t>(engine::Time::fixedStepCount()));
    hash.add(engine::Time::time());
    hash.add(static_cast<std::uint64_t>(Score::Instance().GetCurrentCandiesCount()));
    hash.add(static_cast<std::uint64_t>(Score::Instance().GetCurrentMonsterCount()));
    addCharacter(hash, scene);
    addBodies(hash, scene);
}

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
    StateHash hash;
    while (!outcome.ended() && !outcome.over(inputFrames)) {
        e.runHeadlessFrames(1);
        if (engine::Time::frameCount() % kFramesBetweenSamples == 0) {
            addSample(hash, *e.scenes().activeScene());
        }
    }
    addSample(hash, *e.scenes().activeScene());

    char found[24];
    std::snprintf(found, sizeof found, "0x%016llx", static_cast<unsigned long long>(hash.value()));
    EXPECT_EQ(hash.value(), kGoldenHash)
        << "The simulation's results changed (" << outcome.line() << ", hash " << found
        << "). If that was intended, find the proof runs again (scripts/find-proof-runs) and "
           "set kGoldenHash in this file to the new hash.";
}

}  // namespace
}  // namespace velmora
