#include "platform/engine/engine.hpp"

#include <algorithm>

#include "platform/input/input.hpp"

namespace engine {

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
    const double step = Clock::kFixedDeltaTime;
    // Half a nanosecond of slack keeps six frames of 1/60 s at five steps of
    // 0.02 s despite rounding.
    constexpr double kSlack = 5e-10;
    int steps = 0;
    while (clock_.fixedAccumulator + kSlack >= step && steps < kMaxFixedStepsPerFrame) {
        clock_.fixedAccumulator -= step;
        ++steps;
        clock_.inFixedStep = true;
        scene.runFixedUpdate();
        scene.runSystems(Clock::kFixedDeltaTime);
        clock_.inFixedStep = false;
        ++clock_.fixedStepCount;
    }
    if (steps == kMaxFixedStepsPerFrame) {
        clock_.fixedAccumulator = std::min(clock_.fixedAccumulator, step);
    }
}

void Engine::frame(double realDeltaSeconds) {
    realDeltaSeconds = std::max(0.0, realDeltaSeconds);
    ++clock_.frameCount;
    clock_.realtimeSinceStartup += realDeltaSeconds;
    clock_.unscaledDeltaTime = static_cast<float>(
        std::min(realDeltaSeconds, static_cast<double>(Clock::kMaximumDeltaTime)));
    clock_.deltaTime = clock_.unscaledDeltaTime * clock_.timeScale;
    clock_.time +=
        static_cast<double>(clock_.unscaledDeltaTime) * static_cast<double>(clock_.timeScale);
    clock_.fixedAccumulator +=
        static_cast<double>(clock_.unscaledDeltaTime) * static_cast<double>(clock_.timeScale);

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

}  // namespace engine
