// The engine: clock, scenes, input and the frame that runs them, in one
// order everywhere:
//
//   advance the clock (game delta = min(real delta, max) x time scale)
//   start components not yet started
//   fixed steps while the accumulator holds 0.02 s (6 ticks) of game time:
//       fixedUpdate of the components; the scene's systems (physics step,
//       bodies -> transforms, begin-contacts of that step)
//   poll input
//   start components not yet started; update
//   delayed calls and routines whose time has come
//   lateUpdate
//   draw
//   routines waiting for the end of the frame
//   destroy what was marked; apply a pending scene load (the new scene wakes)
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"

namespace engine {

class InputSource;
class InputTape;

class FrameRenderer {
  public:
    virtual ~FrameRenderer() = default;
    virtual void draw(Scene& scene) = 0;
};

class Engine {
  public:
    // Exactly 5 ticks of the fixed-step clock.
    static constexpr double kHeadlessFrameTime = 1.0 / 60.0;
    // At most this many fixed steps per frame; a slow frame slows the game
    // instead of piling up steps.
    static constexpr int kMaxFixedStepsPerFrame = 8;

    // The process-wide engine, created on first use.
    static Engine& instance();
    // Throws away the engine and its scenes and starts a fresh one (tests, start-up).
    static Engine& reset();

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& clock() { return clock_; }
    SceneManager& scenes() { return *scenes_; }

    void setInputSource(InputSource* source) { input_ = source; }
    InputSource* inputSource() const { return input_; }
    void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    FrameRenderer* renderer() const { return renderer_; }
    // Every frame's inputs and real time go on this tape, after the input
    // step, while it is set (null: none).
    void setTape(InputTape* tape) { tape_ = tape; }
    InputTape* tape() const { return tape_; }

    // While set, every frame takes exactly this long, whatever real time
    // passed: a run recorded in such frames plays as it was recorded (a
    // demonstration in a window). 0 lets real time through again.
    void setFixedFrameTime(double seconds) { fixedFrameTime_ = seconds; }
    double fixedFrameTime() const { return fixedFrameTime_; }

    // Game time starts again from 0, with no step under way, as in a fresh
    // engine (the real time, the frame count and the settings go on): a run
    // recorded from a fresh start then plays again exactly as it was.
    void restartGameClock();

    // Runs `task` once, after the current frame has ended (its scene load
    // applied), or after the next one when no frame is running. A task may
    // replace the scene and run frames of its own.
    void afterFrame(std::function<void()> task);

    // One frame that took `realDeltaSeconds` of real time.
    void frame(double realDeltaSeconds);
    // Frames of exactly 1/60 s on a virtual clock: the same inputs give the
    // same run every time.
    void runHeadlessFrames(int count);
    // The program is about to end: every started component of the active
    // scene hears it (Component::onApplicationQuit) before the scene goes.
    void announceQuit();

  private:
    void fixedSteps(Scene& scene);
    void runAfterFrameTasks();

    Clock clock_;
    std::unique_ptr<SceneManager> scenes_;
    InputSource* input_ = nullptr;
    FrameRenderer* renderer_ = nullptr;
    InputTape* tape_ = nullptr;
    double fixedFrameTime_ = 0.0;
    std::vector<std::function<void()>> afterFrame_;
};

}  // namespace engine
