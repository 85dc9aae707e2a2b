// The outcome of a run as a headless replay reports it, and replays of real
// level scenes: a run recorded from a script plays back to the same outcome
// line, every time.
#include "app/run_outcome.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/score.hpp"
#include "platform/ads/house_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/input/replay.hpp"
#include "platform/input/replay_player.hpp"
#include "platform/input/replay_recorder.hpp"
#include "platform/storage/storage.hpp"
#include "scenes/build_list.hpp"
#include "scenes/built_in_courses.hpp"
#include "scenes/level_builder.hpp"
#include "scenes/level_scene.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

void frames(int n) {
    engine::Engine::instance().runHeadlessFrames(n);
}

// --- the outcome of a run, on the run state alone ---

class RunOutcomeTest : public test::CoreFixture {
  protected:
    void SetUp() override {
        test::CoreFixture::SetUp();
        // Scene 7 of a build list, so that a restart has a scene to reload.
        engine::SceneManager& scenes = engine::Engine::instance().scenes();
        for (int i = 0; i <= 7; ++i) {
            scenes.addToBuild("Scene " + std::to_string(i), [](engine::Scene&) {});
        }
        scenes.openNow(7);
        outcome.emplace();
    }
    void TearDown() override {
        outcome.reset();
        test::CoreFixture::TearDown();
    }
    void collect(int candies, int creatures) {
        Score::Instance().AddCadies(candies);
        Score::Instance().AddMonsters(creatures);
    }

    std::optional<RunOutcome> outcome;
};

struct EndCase {
    const char* name;
    bool win = false;
    int candies;
    const char* line;
};

class RunOutcomeEnd : public RunOutcomeTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RunOutcomeEnd, KeepsTheCountsAndTheFrameOfTheEnd) {
    GameManager::Instance().Play();
    frames(4);
    collect(GetParam().candies, 4);
    frames(1);
    if (GetParam().win) {
        GameManager::Instance().Win();
    } else {
        GameManager::Instance().Dead();
    }
    // What comes after the end is not the run's.
    collect(50, 2);
    frames(30);
    EXPECT_TRUE(outcome->ended());
    EXPECT_EQ(outcome->line(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunOutcomeEnd,
    ::testing::Values(
        EndCase{.name = "wonThreeStars",
                .win = true,
                .candies = 112,
                .line = "result: won level 7 candies 112 creatures 4 stars 3 frames 5"},
        EndCase{.name = "wonOneStar",
                .win = true,
                .candies = 11,
                .line = "result: won level 7 candies 11 creatures 4 stars 1 frames 5"},
        EndCase{.name = "wonNoStar",
                .win = true,
                .candies = 10,
                .line = "result: won level 7 candies 10 creatures 4 stars 0 frames 5"},
        EndCase{.name = "lostEarnsNoStars",
                .candies = 112,
                .line = "result: lost level 7 candies 112 creatures 4 stars 0 frames 5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunOutcomeTest, TheFirstEndCountsEvenAfterARestart) {
    GameManager::Instance().Play();
    frames(3);
    GameManager::Instance().Dead();
    GameManager::Instance().Restart();
    GameManager::Instance().Play();
    collect(120, 0);
    frames(2);
    GameManager::Instance().Win();
    EXPECT_EQ(outcome->result(), RunOutcome::Result::Lost);
    EXPECT_EQ(outcome->line(), "result: lost level 7 candies 0 creatures 0 stars 0 frames 3");
}

TEST_F(RunOutcomeTest, AnUnfinishedRunReportsWhereItStands) {
    GameManager::Instance().Play();
    GameManager::Instance().Pause();
    collect(30, 1);
    frames(42);
    EXPECT_FALSE(outcome->ended());
    EXPECT_EQ(outcome->line(),
              "result: unfinished level 7 candies 30 creatures 1 stars 0 frames 42");
}

// The line names the course that ran when it was not the level's map.
TEST_F(RunOutcomeTest, ALevelOnTheBuiltInCourseSaysSo) {
    BuiltInCourses::note(7, "map refused");
    GameManager::Instance().Play();
    collect(20, 0);
    frames(2);
    GameManager::Instance().Win();
    EXPECT_EQ(outcome->builtInCourse(), "map refused");
    EXPECT_EQ(outcome->line(),
              "result: won level 7 (built-in course: map refused) candies 20 creatures 0 stars 1 "
              "frames 2");
    BuiltInCourses::clear(7);
    EXPECT_EQ(outcome->builtInCourse(), std::nullopt);
}

TEST_F(RunOutcomeTest, IsOverAfterTheSettleOrWhenTheInputsRanOutLongAgo) {
    constexpr std::int64_t kInputs = 100;
    frames(static_cast<int>(kInputs + RunOutcome::kFramesAfterInputs) - 1);
    EXPECT_FALSE(outcome->over(kInputs));
    frames(1);
    EXPECT_TRUE(outcome->over(kInputs));

    GameManager::Instance().Play();
    GameManager::Instance().Win();
    const std::int64_t end = engine::Time::frameCount();
    EXPECT_FALSE(outcome->over(kInputs));  // the settle runs even past the inputs
    frames(static_cast<int>(RunOutcome::kSettleFrames) - 1);
    EXPECT_FALSE(outcome->over(kInputs));
    frames(1);
    EXPECT_TRUE(outcome->over(kInputs));
    EXPECT_EQ(engine::Time::frameCount(), end + RunOutcome::kSettleFrames);
}

// --- replays of level scenes ---

// A course of a few seconds: ground, a gap to jump, candies, the finish.
constexpr float kGapStart = 20.0f;
constexpr float kGapEnd = 23.0f;

void shortCourse(LevelBuilder& b) {
    b.ground(-10.0f, kGapStart, 0.0f);
    b.ground(kGapEnd, 60.0f, 0.0f);
    b.candyRow({4.0f, 1.0f}, 10);
    b.candyArc({kGapStart - 3.0f, 1.5f}, 9.0f, 3.0f, 6);
    b.candyRow({26.0f, 1.0f}, 8);
    b.finish(42.0f, 0.0f);
}

// Plays the tips away, then jumps once the player nears `jumpAt` (each
// position once): what a person at the keyboard would do.
class Bot {
  public:
    Bot(engine::ScriptedInput& input, std::vector<float> jumpAt)
        : input_(input), jumpAt_(std::move(jumpAt)) {}

    void beforeFrame() {
        ++frame_;
        input_.setAxis("Vertical", 0.0f);
        const GameStatus status = GameManager::Instance().CurrentStatus();
        if (status == GameStatus::Idle && frame_ % 2 == 0) {
            input_.tap("Submit");  // the next tip page
        }
        if (status != GameStatus::Play) {
            return;
        }
        engine::GameObject* player = engine::Scenes::active().findWithTag("Player");
        if (player == nullptr || next_ >= jumpAt_.size()) {
            return;
        }
        if (player->transform().position().x >= jumpAt_[next_]) {
            ++next_;
            holdJump_ = 8;
        }
        if (holdJump_ > 0) {
            --holdJump_;
            input_.setAxis("Vertical", 1.0f);
        }
    }

  private:
    engine::ScriptedInput& input_;
    std::vector<float> jumpAt_;
    std::size_t next_ = 0;
    int holdJump_ = 0;
    int frame_ = 0;
};

class ReplayedRunTest : public test::CoreFixture {
  protected:
    void SetUp() override {
        test::CoreFixture::SetUp();
        fresh();
    }
    void TearDown() override {
        engine::Engine::instance().setInputSource(nullptr);
        test::CoreFixture::TearDown();
    }

    // A new process, as far as the game can tell: engine, run state, saves.
    void fresh() {
        engine::Engine::instance().setInputSource(nullptr);
        sandbox.reset();
        sandbox.emplace();
        registerGameScenes(engine::Engine::instance().scenes());
    }

    // Runs `open`'s scene with the bot at the keys, recording, until the run
    // has ended and settled or `maxFrames` have passed. Saves the recording
    // to a file and returns the line.
    std::string record(const std::function<void()>& open, std::vector<float> jumpAt,
                       std::int64_t maxFrames, int level) {
        engine::ScriptedInput keys;
        Bot bot(keys, std::move(jumpAt));
        engine::ReplayRecorder recorder(&keys, {VELMORA_VERSION, level});
        engine::Engine::instance().setInputSource(&recorder);
        open();
        RunOutcome outcome;
        while (engine::Time::frameCount() < maxFrames && !(outcome.ended() && outcome.over(0))) {
            bot.beforeFrame();
            frames(1);
        }
        const std::string line = outcome.line();
        engine::Engine::instance().setInputSource(nullptr);
        const std::string file = sandbox->pathOf("/run.replay");
        EXPECT_EQ(recorder.recording().save(file), "");
        recordedText = engine::Storage::readAllText(file);
        return line;
    }

    // Plays the recorded file back as `velmora --headless --replay` does,
    // with `--frames maxFrames`.
    std::string replay(const std::function<void()>& open, std::int64_t maxFrames) {
        engine::ParsedReplay loaded = engine::Replay::parse(recordedText, "run.replay");
        EXPECT_TRUE(loaded.replay) << loaded.error;
        if (!loaded.replay) {
            return {};
        }
        const std::int64_t inputFrames = loaded.replay->frameCount();
        engine::ReplayPlayer player(std::move(*loaded.replay));
        engine::Engine::instance().setInputSource(&player);
        open();
        RunOutcome outcome;
        while (engine::Time::frameCount() < maxFrames && !outcome.over(inputFrames)) {
            frames(1);
        }
        engine::Engine::instance().setInputSource(nullptr);
        return outcome.line();
    }

    std::string recordedText;
};

void openShortCourse() {
    engine::Engine::instance().scenes().openNow(
        "Short Course", 1, [](engine::Scene& s) { buildLevelScene(s, LevelSetup{}, shortCourse); });
}

TEST_F(ReplayedRunTest, AReplayedRunOfASmallCourseEndsTheSameEveryTime) {
    constexpr std::int64_t kMaxFrames = 1200;
    const std::string live = record(openShortCourse, {kGapStart - 2.5f}, kMaxFrames, 1);
    ASSERT_TRUE(live.starts_with("result: won level 1 candies ")) << live;

    fresh();
    const std::string first = replay(openShortCourse, kMaxFrames);
    fresh();
    const std::string second = replay(openShortCourse, kMaxFrames);
    EXPECT_EQ(first, live);
    EXPECT_EQ(second, live);
}

TEST_F(ReplayedRunTest, WithoutTheJumpTheSameCourseIsLost) {
    const std::string live = record(openShortCourse, {}, 1200, 1);
    EXPECT_TRUE(live.starts_with("result: lost level 1 ")) << live;
    fresh();
    EXPECT_EQ(replay(openShortCourse, 1200), live);
}

TEST_F(ReplayedRunTest, ARecordedRunOfLevelOnePlaysBackToTheSameOutcomeLine) {
    constexpr std::int64_t kMaxFrames = 900;
    auto openLevelOne = [] { engine::Engine::instance().scenes().openNow(kFirstLevelIndex); };
    const std::string live = record(openLevelOne, {20.0f, 45.0f}, kMaxFrames, kFirstLevelIndex);
    EXPECT_TRUE(live.starts_with("result: ")) << live;
    EXPECT_EQ(engine::Replay::parse(recordedText, "run.replay").replay->header().level,
              kFirstLevelIndex);

    fresh();
    EXPECT_EQ(replay(openLevelOne, kMaxFrames), live);
}

}  // namespace
}  // namespace velmora
