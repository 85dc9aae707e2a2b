// Game time and real time. Game time runs at the time scale (never 0); real
// time does not. Inside a physics step, deltaTime() is the fixed step length.
#pragma once

#include <cstdint>

#include "platform/engine/tick_accumulator.hpp"

namespace engine {

// The clock state the engine advances once per frame. The fixed steps are
// counted in whole ticks; the game reads its times in seconds.
struct Clock {
    static constexpr std::int64_t kFixedStepTicks = 6;
    // The step as the game reads it: 0.02 s.
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    static constexpr float kMinimumTimeScale = 1e-30f;

    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // game time of the current frame
    float unscaledDeltaTime = 0.0f;  // real time of the current frame, clamped
    double time = 0.0;               // game time since start
    double realtimeSinceStartup = 0.0;
    TickAccumulator fixedAccumulator;  // scaled time not yet spent on steps
    std::int64_t frameCount = 0;       // frames begun
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool screenNeverSleeps = false;
};

class Time {
  public:
    static float timeScale();
    // Values at or below 0 are held at a tiny positive scale: game time slows
    // to nearly still but never stops.
    static void setTimeScale(float scale);
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return Clock::kFixedDeltaTime; }
    static double time();
    static double realtimeSinceStartup();
    static std::int64_t frameCount();
    static std::int64_t fixedStepCount();

    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static int vSyncCount();
    static void setVSyncCount(int count);
    static void setScreenNeverSleeps(bool never);
    static bool screenNeverSleeps();
};

}  // namespace engine
