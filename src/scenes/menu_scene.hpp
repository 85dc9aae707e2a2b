// The main menu scene "Menu": the main panel, the level selection with its
// 5x5 grid, the options, the credits and the loading panel.
#pragma once

namespace engine {
class Scene;
}

namespace velmora {

void buildMenuScene(engine::Scene& scene);

}  // namespace velmora
