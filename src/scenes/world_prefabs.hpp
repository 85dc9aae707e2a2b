// The templates of every level's camera and layered background.
#pragma once

#include <array>
#include <string>

#include "core/world.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/prefab.hpp"

namespace velmora {

// "Main Camera" with CameraFollow. The level sets its myPlayer and puts it
// at the depth it is to keep (the camera never moves in depth).
engine::PrefabRef cameraPrefab();

// How a level's background is laid out: whose art it shows, how large the
// far layer is, and how long each of the three nearer layers runs.
struct BackgroundPlan {
    World world = World::Meadow;
    // Wide and tall enough to fill the camera's view at its default size on
    // any screen from 4:3 to 21:9.
    engine::Vec2 farSize{48.0f, 20.0f};
    std::array<float, 3> layerLengths{640.0f, 640.0f, 640.0f};
};

// The width of one picture of every layer: the far layer's texture offset
// counts in it, and the nearer layers repeat a picture this long, so their
// scenery keeps its size however long the layer runs.
inline constexpr float kBackgroundPictureWidth = 36.0f;

// "Background" with ScrollBackGround and its four layers, "background0"
// to "background3" (the plan's world's art), already wired to it. Meant to
// sit under the camera so that the far layer, which scrolls only by its
// texture, stays in view; the three nearer layers are placed by world x each
// physics step wherever they hang.
engine::PrefabRef backgroundPrefab(const BackgroundPlan& plan = {});

// How long a nearer layer must be to fill the view from the level's first
// metre to its last: the layer stands at `speed` x 0.01 x the player's x
// while the view looks `cameraAhead` ahead of the player and `halfView` to
// either side, for every player x from a little before 0 to a little past
// `levelLength`.
float layerLengthToCover(float speed, float levelLength, float cameraAhead, float halfView);

}  // namespace velmora
