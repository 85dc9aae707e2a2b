// The templates of every level's camera and layered background.
#pragma once

#include "platform/engine/prefab.hpp"

namespace velmora {

// "Main Camera" with CameraFollow. The level sets its myPlayer and puts it
// at the depth it is to keep (the camera never moves in depth).
engine::PrefabRef cameraPrefab();

// "Background" with ScrollBackGround and its four layers, "background0"
// to "background3", already wired to it. Meant to sit under the camera so
// that the far layer, which scrolls only by its texture, stays in view; the
// three nearer layers are placed by world x each physics step wherever they hang.
engine::PrefabRef backgroundPrefab();

}  // namespace velmora
