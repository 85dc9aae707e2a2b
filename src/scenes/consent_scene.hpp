// The first scene: may advertising be personalised?
#pragma once

namespace engine {
class Scene;
}

namespace velmora {

void buildConsentScene(engine::Scene& scene);

}  // namespace velmora
