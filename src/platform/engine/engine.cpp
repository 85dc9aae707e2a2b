#include "platform/engine/engine.hpp"

#include <algorithm>

#include "platform/input/input.hpp"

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
    Input::mutableFrame() = InputFrame{};
    return *e;
}

Engine::Engine() : scenes_(std::make_unique<SceneManager>()) {}

Engine::~Engine() {
    if (scenes_) {
        scenes_->closeActive();
    }
}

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
    if (steps == kMaxFixedStepsPerFrame) {
        clock_.fixedAccumulator.limitTo(Clock::kFixedStepTicks);
    }
}

void Engine::frame(double realDeltaSeconds) {
    realDeltaSeconds = std::max(0.0, realDeltaSeconds);
    const double clamped =
        std::min(realDeltaSeconds, static_cast<double>(Clock::kMaximumDeltaTime));
    ++clock_.frameCount;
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
    Input::poll(input_);
    if (scene != nullptr) {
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
