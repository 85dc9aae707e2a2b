// Going back to a frame of a scene's run: the scene is built again from the
// state it opened in and its recorded frames are played unseen, so that it
// stands exactly where it stood at that frame; the frames after are
// forgotten. Played unseen means unseen: nothing drawn, no sound effect, no
// log line, nothing on the tape.
#include "platform/engine/scene_rewind.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/synth.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/fast_forward.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_tape.hpp"
#include "platform/storage/log.hpp"

namespace engine {
namespace {

// What a scene's run depends on: its presses, its frames and steps, game time.
struct RunState {
    int presses = 0;
    int steps = 0;
    double time = 0.0;
    std::int64_t frame = 0;
    std::int64_t fixedSteps = 0;
    bool operator==(const RunState&) const = default;
};

// Counts what it sees; a press beeps and says so in the log.
class Counter : public Component {
  public:
    void start() override {
        // Set by the run itself, so going back sets it again.
        Time::setTimeScale(0.7f);
    }
    void update() override {
        if (Input::getButtonDown("Submit")) {
            ++state.presses;
            AudioDevice::playOneShot(1, clip, 1.0f);
            Log::info("pressed");
        }
        state.time = Time::time();
        state.frame = Time::frameCount();
        state.fixedSteps = Time::fixedStepCount();
    }
    void fixedUpdate() override { ++state.steps; }

    RunState state;
    AudioClipRef clip = Synth::clip("beep", Synth::tone(Waveform::Sine, 440.0f, 0.1f, 0.5f));
};

class CountingRenderer : public FrameRenderer {
  public:
    void draw(Scene&) override { ++draws; }
    int draws = 0;
};

class SceneRewindTest : public ::testing::Test {
  protected:
    static constexpr int kBuildIndex = 3;

    void SetUp() override {
        Engine& e = Engine::instance();
        e.setInputSource(&script);
        e.setRenderer(&renderer);
        open();
        Log::setSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        Log::setSink(nullptr);
        Engine& e = Engine::instance();
        e.setInputSource(nullptr);
        e.setRenderer(nullptr);
        SceneRewind::reset();
    }

    // The run's scene is the build list's, which going back opens again.
    void open() {
        SceneManager& scenes = Engine::instance().scenes();
        if (scenes.sceneCountInBuild() == 0) {
            for (int i = 0; i < kBuildIndex; ++i) {
                scenes.addToBuild("Empty" + std::to_string(i), {});
            }
            scenes.addToBuild("Run", [this](Scene& s) {
                ++builds;
                SceneRewind::sceneOpened([this] { ++restored; });
                s.createObject("counter").addComponent<Counter>();
            });
        }
        scenes.openNow(kBuildIndex);
    }
    static Counter& counter() { return *Scenes::active().find("counter")->getComponent<Counter>(); }
    // Frames of uneven real length, as a window gives them, with a press now and then.
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (played % 7 == 3) {
                script.tap("Submit");
            }
            Engine::instance().frame(0.012 + 0.001 * (played % 9));
            ++played;
        }
    }

    ScriptedInput script;
    CountingRenderer renderer;
    int restored = 0;
    int builds = 0;
    int played = 0;
    std::vector<std::string> logged;
};

TEST_F(SceneRewindTest, GoingBackLeavesTheSceneAsItWasAtThatFrame) {
    play(40);
    const RunState at40 = counter().state;
    play(35);
    ASSERT_EQ(SceneRewind::frame(), 75);
    Time::setTimeScale(0.2f);

    SceneRewind::goBack(40);
    EXPECT_EQ(counter().state, at40);
    EXPECT_EQ(SceneRewind::frame(), 40);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(builds, 2) << "the scene was not made again";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
}

TEST_F(SceneRewindTest, TheRunGoesOnFromThereAsAStraightRunWould) {
    play(40);
    play(30);
    SceneRewind::goBack(40);
    play(25);
    const RunState after = counter().state;
    const InputTape tape = *SceneRewind::tape();
    ASSERT_EQ(tape.frameCount(), 65);

    // A straight run of the same frames, from a fresh start.
    Engine& e = Engine::reset();
    e.setRenderer(&renderer);
    SceneRewind::reset();
    InputTape::Player input(tape);
    e.setInputSource(&input);
    open();
    for (std::int64_t i = 0; i < tape.frameCount(); ++i) {
        e.frame(tape.frameTime(i));
    }
    EXPECT_EQ(counter().state, after);
}

TEST_F(SceneRewindTest, FramesPlayedAgainAreNeitherDrawnNorHeardNorLogged) {
    play(60);
    ASSERT_GT(counter().state.presses, 5);
    const std::size_t sounds = AudioDevice::history().size();
    const int draws = renderer.draws;
    logged.clear();

    SceneRewind::goBack(50);
    EXPECT_EQ(renderer.draws, draws);
    EXPECT_EQ(AudioDevice::history().size(), sounds);
    EXPECT_TRUE(logged.empty()) << logged.front();
    EXPECT_FALSE(FastForward::running());
    EXPECT_FALSE(AudioDevice::soundsHeld());

    play(10);
    EXPECT_GT(renderer.draws, draws);
    EXPECT_GT(AudioDevice::history().size(), sounds);
    EXPECT_EQ(Engine::instance().inputSource(), &script);
}

TEST_F(SceneRewindTest, AskedDuringAFrameItGoesBackWhenTheFrameHasEnded) {
    play(30);
    int done = 0;
    SceneRewind::goBackAfterFrame(10, [&] { ++done; });
    EXPECT_EQ(SceneRewind::frame(), 30);
    play(1);
    EXPECT_EQ(SceneRewind::frame(), 10);
    EXPECT_EQ(done, 1);
    play(1);
    EXPECT_EQ(SceneRewind::frame(), 11);
    EXPECT_EQ(done, 1);
}

TEST_F(SceneRewindTest, ASceneLeftBeforeTheFrameEndedDoesNotComeBack) {
    play(30);
    SceneRewind::goBackAfterFrame(10);
    Engine::instance().scenes().openNow(0);
    SceneRewind::stop();
    play(1);
    EXPECT_EQ(Scenes::activeName(), "Empty0");
    EXPECT_FALSE(SceneRewind::keeping());
}

TEST_F(SceneRewindTest, ASceneOpenedAfreshBeforeTheFrameEndedIsANewRunNotTakenBack) {
    play(30);
    SceneRewind::goBackAfterFrame(10);
    open();  // a restart: the same scene, a new run
    play(1);
    EXPECT_EQ(SceneRewind::frame(), 1);
    EXPECT_EQ(builds, 2);
}

TEST_F(SceneRewindTest, AFrameAskedBeyondTheRunGoesNoFartherThanItsEnd) {
    play(20);
    SceneRewind::goBack(500);
    EXPECT_EQ(SceneRewind::frame(), 20);
    SceneRewind::goBack(-4);
    EXPECT_EQ(SceneRewind::frame(), 0);
}

TEST(EngineFrameTest, ATaskAfterTheFrameRunsOnceWhenTheFrameHasEnded) {
    Engine& e = Engine::instance();
    int runs = 0;
    e.afterFrame([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    e.runHeadlessFrames(1);
    EXPECT_EQ(runs, 1);
    e.runHeadlessFrames(3);
    EXPECT_EQ(runs, 1);
}

TEST(EngineFrameTest, AFixedFrameTimeTakesThePlaceOfTheRealTime) {
    Engine& e = Engine::instance();
    e.setFixedFrameTime(1.0 / 60.0);
    e.frame(0.25);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-7f);
    e.setFixedFrameTime(0.0);
    e.frame(0.25);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.25f, 1e-7f);
}

TEST(EngineFrameTest, GameTimeStartsAgainWhileRealTimeGoesOn) {
    Engine& e = Engine::instance();
    e.scenes().openNow("Steps", 1, [](Scene& s) { s.createObject("x"); });
    e.runHeadlessFrames(100);
    const double real = Time::realtimeSinceStartup();
    e.restartGameClock();
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::fixedStepCount(), 0);
    EXPECT_EQ(Time::realtimeSinceStartup(), real);
    // As in a fresh engine, the first step comes with the second frame.
    e.runHeadlessFrames(1);
    EXPECT_EQ(Time::fixedStepCount(), 0);
    e.runHeadlessFrames(1);
    EXPECT_EQ(Time::fixedStepCount(), 1);
}

}  // namespace
}  // namespace engine
