// "GameCompleted": shown after the last level, with a way back to the menu.
#pragma once

namespace engine {
class Scene;
}

namespace velmora {

void buildCompletedScene(engine::Scene& scene);

}  // namespace velmora
