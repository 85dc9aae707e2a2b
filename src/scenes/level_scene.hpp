// A level scene: the player with its magnet area, the camera with the pause
// blur, the layered background, the effect pool, the level's course and the
// interface. The course comes from the level's map; what a level may tune
// (run speed, jump, gravity, camera, its world's scenery) is in LevelSetup.
#pragma once

#include <functional>
#include <string_view>

#include "core/world.hpp"
#include "platform/engine/math.hpp"
#include "scenes/player_prefab.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace velmora {

class LevelBuilder;

struct LevelSetup {
    PlayerSettings player;
    engine::Vec2 gravity{0.0f, -9.81f};
    engine::Vec2 playerStart{2.0f, 1.0f};
    // The camera's target ahead of and above the player; its y is the
    // camera's resting height.
    engine::Vec2 cameraOffset{10.0f, 4.0f};
    float cameraSize = 9.0f;
    float backgroundSpeeds[4] = {0.02f, 0.04f, 2.0f, 4.0f};
    // Whose sky, scenery, ground and tune the level has.
    World world = World::Meadow;
    // How far the level reaches to the right of x = 0, in world units: the
    // background's layers run at least that far. 0 when unknown.
    float length = 0.0f;
};

// Places the level's course: ground, pickups, creatures, hazards, the finish.
using CourseBuilder = std::function<void(LevelBuilder&)>;

void buildLevelScene(engine::Scene& scene, const LevelSetup& setup, const CourseBuilder& course);

// The tune a world's levels play (a name the sound bank knows).
std::string_view worldTune(World world);

}  // namespace velmora
