/*
 * Drives the game one frame at a time around a single process-wide engine. frame() turns real time
 * into game time and feeds it to the accumulator, which fixedSteps() drains in whole steps; the
 * scene then updates and draws. Work that would replace the scene waits until the end of the
 * frame: first the pending load, then the queued tasks, which therefore see the new scene.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>

#include "platform/input/input.hpp"
#include "platform/input/input_tape.hpp"

namespace engine {

static_assert(Clock::kFixedStepTicks * 50 == TickAccumulator::kTicksPerSecond,
              "the fixed step is 0.02 s");
static_assert(Clock::kFixedStepTicks * (Engine::kMaxFixedStepsPerFrame + 1) <=
                  TickAccumulator::kCapacityTicks,
              "a frame's steps and the step kept after them fit in the accumulator");

namespace {
std::unique_ptr<Engine>& slot() {
    static std::unique_ptr<Engine> engine;
    return engine;
}
}  // namespace

Engine& Engine::instance() {
    auto& e = slot();
    if (!e) {
        e = std::make_unique<Engine>();
    }
    return *e;
}

Engine& Engine::reset() {
    auto& e = slot();
    if (e) {
        // The old scenes are destroyed while the old engine is still reachable.
        e->scenes().closeActive();
    }
    e = std::make_unique<Engine>();
    // The input frame is static and outlives the engine, so it has to be cleared separately.
    Input::mutableFrame() = InputFrame{};
    return *e;
}

Engine::Engine() : scenes_(std::make_unique<SceneManager>()) {}

// Closing the scene in the body lets its teardown still use the clock and the task queue; member
// destruction alone would drop the queue before the scenes.
Engine::~Engine() {
    if (scenes_) {
        scenes_->closeActive();
    }
}

// Ticks left over carry to the next frame. At normal speed a 1/60 s frame adds 5 ticks and a step
// costs 6: the first frame runs no step, the second has 10, runs one and keeps 4.
void Engine::fixedSteps(Scene& scene) {
    int steps = 0;
    while (steps < kMaxFixedStepsPerFrame &&
           clock_.fixedAccumulator.holds(Clock::kFixedStepTicks)) {
        clock_.fixedAccumulator.spend(Clock::kFixedStepTicks);
        ++steps;
        clock_.inFixedStep = true;
        scene.runFixedUpdate();
        scene.runSystems(Clock::kFixedDeltaTime);
        clock_.inFixedStep = false;
        ++clock_.fixedStepCount;
    }
    // After a full 8 steps, at most one step of backlog survives, so a long stall is not caught up
    // over the following frames.
    if (steps == kMaxFixedStepsPerFrame) {
        clock_.fixedAccumulator.limitTo(Clock::kFixedStepTicks);
    }
}

void Engine::frame(double realDeltaSeconds) {
    if (fixedFrameTime_ > 0.0) {
        realDeltaSeconds = fixedFrameTime_;
    }
    realDeltaSeconds = std::max(0.0, realDeltaSeconds);
    const double clamped =
        std::min(realDeltaSeconds, static_cast<double>(Clock::kMaximumDeltaTime));
    ++clock_.frameCount;
    // Real time counts the whole delta, while game time below uses the clamped one.
    clock_.realtimeSinceStartup += realDeltaSeconds;
    clock_.unscaledDeltaTime = static_cast<float>(clamped);
    clock_.deltaTime = clock_.unscaledDeltaTime * clock_.timeScale;
    clock_.time +=
        static_cast<double>(clock_.unscaledDeltaTime) * static_cast<double>(clock_.timeScale);
    // From the double, not the float: a 1/60 s frame is then exactly 5 ticks.
    clock_.fixedAccumulator.add(clamped, clock_.timeScale);

    Scene* scene = scenes_->activeScene();
    if (scene != nullptr) {
        scene->runStart();
        fixedSteps(*scene);
    }
    // Polled after the fixed steps, so those still see the previous frame's input.
    Input::poll(input_);
    if (tape_ != nullptr) {
        tape_->record(Input::frame(), realDeltaSeconds);
    }
    if (scene != nullptr) {
        // Starts components that were added during the fixed steps, before their first update.
        scene->runStart();
        scene->runUpdate();
        scene->runDelayed();
        scene->runLateUpdate();
        if (renderer_ != nullptr) {
            renderer_->draw(*scene);
        }
        scene->runEndOfFrame();
        scene->destroyMarked();
    }
    scenes_->applyPendingLoad();
    runAfterFrameTasks();
}

void Engine::restartGameClock() {
    clock_.time = 0.0;
    clock_.deltaTime = 0.0f;
    // Leftover ticks would shift the first step: with 4 kept, a 5-tick frame would step at once
    // instead of on the second frame.
    clock_.fixedAccumulator = TickAccumulator{};
    clock_.fixedStepCount = 0;
}

void Engine::afterFrame(std::function<void()> task) {
    afterFrame_.push_back(std::move(task));
}

// A task queued by a running task lands in the emptied member list and waits for the end of the
// next frame.
void Engine::runAfterFrameTasks() {
    if (afterFrame_.empty()) {
        return;
    }
    // A task may run frames itself: those see no task of this frame.
    std::vector<std::function<void()>> tasks;
    tasks.swap(afterFrame_);
    for (auto& task : tasks) {
        task();
    }
}

void Engine::runHeadlessFrames(int count) {
    for (int i = 0; i < count; ++i) {
        frame(kHeadlessFrameTime);
    }
}

void Engine::announceQuit() {
    if (Scene* scene = scenes_->activeScene()) {
        scene->announceQuit();
    }
}

}  // namespace engine
