#include "scenes/build_list.hpp"

#include <cstdio>

#include "platform/engine/scene_manager.hpp"
#include "scenes/completed_scene.hpp"
#include "scenes/consent_scene.hpp"
#include "scenes/menu_scene.hpp"
#include "scenes/shop_scene.hpp"

namespace velmora {

std::string levelSceneName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "Level %d", number);
    return name;
}

void registerGameScenes(engine::SceneManager& scenes) {
    scenes.addToBuild("Consent", buildConsentScene);
    for (int n = kFirstLevelIndex; n <= kLevelCount; ++n) {
        scenes.addToBuild(levelSceneName(n), [](engine::Scene&) {});
    }
    scenes.addToBuild("Menu", buildMenuScene);
    scenes.addToBuild("Shop", buildShopScene);
    scenes.addToBuild("GameCompleted", buildCompletedScene);
}

}  // namespace velmora
