// A practice run that dies goes back to its last checkpoint by making the
// level again and playing its own recorded frames to the checkpoint's frame:
// the state there is then the state a straight run has at that frame, bit
// for bit. Played on the real levels by their proof runs, cut short so that
// the character runs on without a press and dies, again and again.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>

#include "core/game_manager.hpp"
#include "core/practice_run.hpp"
#include "core/run_mode.hpp"
#include "core/score.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_rewind.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input_tape.hpp"
#include "platform/input/replay_player.hpp"
#include "scenes/build_list.hpp"
#include "support/game/core_fixture.hpp"
#include "support/game/proof_runs.hpp"
#include "support/game/state_hash.hpp"

namespace velmora {
namespace {

struct PracticeCase {
    const char* name;
    int level;
    std::int64_t pressedFrames;  // of the proof run, before the hands come off
};

class PracticeRunTest : public test::CoreFixtureWith<::testing::TestWithParam<PracticeCase>> {
  protected:
    void SetUp() override {
        CoreFixtureWith::SetUp();
        registerGameScenes(engine::Engine::instance().scenes());
    }
    void TearDown() override {
        engine::Engine::instance().setInputSource(nullptr);
        CoreFixtureWith::TearDown();
    }

    static engine::Scene& scene() { return *engine::Engine::instance().scenes().activeScene(); }
};

std::size_t musicPlays() {
    std::size_t n = 0;
    for (const engine::PlayRecord& r : engine::AudioDevice::history()) {
        n += r.kind == engine::PlayKind::Music;
    }
    return n;
}

// A straight run of `tape` in a fresh engine, as a normal run: its state
// after `frames` frames.
std::uint64_t straightRunHash(int level, const engine::InputTape& tape, std::int64_t frames) {
    engine::Engine& e = engine::Engine::reset();
    registerGameScenes(e.scenes());
    engine::InputTape::Player input(tape);
    e.setInputSource(&input);
    e.scenes().openNow(level);
    for (std::int64_t i = 0; i < frames; ++i) {
        e.frame(tape.frameTime(i));
    }
    const std::uint64_t hash = test::stateHashOf(*e.scenes().activeScene());
    e.setInputSource(nullptr);
    return hash;
}

TEST_P(PracticeRunTest, ADeathGoesBackToTheCheckpointAsAStraightRunHasIt) {
    const PracticeCase& c = GetParam();
    engine::Engine& e = engine::Engine::instance();
    engine::ReplayPlayer input(test::proofRun(c.level, c.pressedFrames));
    e.setInputSource(&input);
    RunMode::request(RunKind::Practice);
    e.scenes().openNow(c.level);

    // The state at every frame of the run as it stands; a return forgets the
    // frames after the checkpoint, and the run goes on from there.
    std::map<std::int64_t, std::uint64_t> run;
    struct Return {
        std::int64_t frame;
        std::uint64_t hash;
        std::uint64_t before;    // what the run had at that frame before it died
        engine::InputTape tape;  // the run's recording, as it went on from there
    };
    std::vector<Return> returns;
    std::int64_t previous = 0;
    std::size_t tunes = 0;
    for (int i = 0; i < 60 * 300 && returns.size() < 3; ++i) {
        const std::size_t sounds = engine::AudioDevice::history().size();
        e.runHeadlessFrames(1);
        const std::int64_t now = engine::SceneRewind::frame();
        const std::uint64_t hash = test::stateHashOf(scene());
        if (i == 0) {
            tunes = musicPlays();
        }
        if (now < previous) {
            ASSERT_TRUE(run.count(now)) << "back at frame " << now << ", never played";
            // What the frame played was its own, not the frames played again unseen.
            const auto& played = engine::AudioDevice::history();
            for (std::size_t k = sounds; k < played.size(); ++k) {
                EXPECT_GT(played[k].frame, engine::Time::frameCount()) << played[k].clip;
            }
            EXPECT_EQ(musicPlays(), tunes) << "the level's tune started again";
            returns.push_back({now, hash, run[now], *engine::SceneRewind::tape()});
            run.erase(run.upper_bound(now), run.end());
        } else {
            run[now] = hash;
        }
        previous = now;
    }
    ASSERT_EQ(returns.size(), 3u) << "the run did not die three times";
    EXPECT_GT(tunes, 0u) << "the level plays its tune";
    EXPECT_GT(engine::AudioDevice::history().size(), tunes) << "the run made sounds";
    EXPECT_EQ(PracticeRun::returns(), 3);
    EXPECT_EQ(RunMode::current(), RunKind::Practice);
    for (const Return& r : returns) {
        EXPECT_EQ(r.hash, r.before) << "back at frame " << r.frame;
        EXPECT_GT(r.frame, 0);
    }
    e.setInputSource(nullptr);
    for (const Return& r : returns) {
        EXPECT_EQ(straightRunHash(c.level, r.tape, r.frame), r.hash)
            << "a straight run differs at frame " << r.frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PracticeRunTest,
                         ::testing::Values(PracticeCase{"level01", 1, 60 * 14},
                                           PracticeCase{"level07", 7, 60 * 30},
                                           PracticeCase{"level20", 20, 60 * 50}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
