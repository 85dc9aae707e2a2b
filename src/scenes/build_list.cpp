#include "scenes/build_list.hpp"

#include <cstdio>

#include "platform/engine/scene_manager.hpp"

namespace velmora {

std::string levelSceneName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "Level %d", number);
    return name;
}

void registerGameScenes(engine::SceneManager& scenes) {
    scenes.addToBuild("Consent", [](engine::Scene&) {});
    for (int n = kFirstLevelIndex; n <= kLevelCount; ++n) {
        scenes.addToBuild(levelSceneName(n), [](engine::Scene&) {});
    }
    scenes.addToBuild("Menu", [](engine::Scene&) {});
    scenes.addToBuild("Shop", [](engine::Scene&) {});
    scenes.addToBuild("GameCompleted", [](engine::Scene&) {});
}

}  // namespace velmora
