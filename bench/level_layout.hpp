// A level-sized world described once, so that the engine and bare Box2D
// benchmarks build exactly the same bodies: a long run of ground with
// ledges, a candy every two-thirds of a unit along the path, hazards of
// each kind, and the running character.
#pragma once

#include <vector>

#include "platform/engine/math.hpp"

namespace bench {

struct LevelLayout {
    struct Box {
        engine::Vec2 center;
        engine::Vec2 size;
    };
    static constexpr int kSteps = 1000;
    static constexpr float kStep = 0.02f;
    static constexpr float kRunSpeed = 10.0f;
    static constexpr float kPlayerRadius = 0.5f;
    static constexpr float kCandyRadius = 0.3f;
    static constexpr float kStoneRadius = 0.4f;
    // Kinematic hazards turn round every this many steps.
    static constexpr int kShuttleHalfPeriod = 50;

    engine::Vec2 player;
    std::vector<Box> ground;            // ~600 static pieces
    std::vector<engine::Vec2> candies;  // 300 static triggers on the path
    std::vector<Box> zones;             // static hazard triggers (lasers, bombs)
    std::vector<Box> shuttles;          // kinematic hazards moving up and down
    std::vector<engine::Vec2> stones;   // dynamic stones resting ahead
    engine::Vec2 shuttleVelocity{0.0f, 2.0f};

    static LevelLayout make();
    int staticPieces() const { return static_cast<int>(ground.size()); }
};

}  // namespace bench
