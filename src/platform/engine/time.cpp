/*
 * Reads and writes the one Clock that the Engine instance hands out. No copy is kept, so a read
 * shows the clock as it stands at that moment. Two calls do more than pass a field on: deltaTime()
 * picks between two lengths, and setTimeScale() applies a floor.
 */
#include "platform/engine/time.hpp"

#include "platform/engine/engine.hpp"

namespace engine {

namespace {
Clock& clock() {
    return Engine::instance().clock();
}
}  // namespace

float Time::timeScale() {
    return clock().timeScale;
}

void Time::setTimeScale(float scale) {
    // A NaN fails this comparison too, so it also ends up at the minimum.
    clock().timeScale = scale > Clock::kMinimumTimeScale ? scale : Clock::kMinimumTimeScale;
}

float Time::deltaTime() {
    const Clock& c = clock();
    // During a step this is 0.02 even if the frame itself took 0.1.
    return c.inFixedStep ? Clock::kFixedDeltaTime : c.deltaTime;
}

float Time::unscaledDeltaTime() {
    return clock().unscaledDeltaTime;
}
double Time::time() {
    return clock().time;
}
double Time::realtimeSinceStartup() {
    return clock().realtimeSinceStartup;
}
std::int64_t Time::frameCount() {
    return clock().frameCount;
}
std::int64_t Time::fixedStepCount() {
    return clock().fixedStepCount;
}
int Time::targetFrameRate() {
    return clock().targetFrameRate;
}
void Time::setTargetFrameRate(int fps) {
    clock().targetFrameRate = fps;
}
int Time::vSyncCount() {
    return clock().vSyncCount;
}
void Time::setVSyncCount(int count) {
    clock().vSyncCount = count;
}
void Time::setScreenNeverSleeps(bool never) {
    clock().screenNeverSleeps = never;
}
bool Time::screenNeverSleeps() {
    return clock().screenNeverSleeps;
}

}  // namespace engine
