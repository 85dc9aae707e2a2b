// The upgrade shop scene "Shop".
#pragma once

namespace engine {
class Scene;
}

namespace velmora {

void buildShopScene(engine::Scene& scene);

}  // namespace velmora
