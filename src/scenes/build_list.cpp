#include "scenes/build_list.hpp"

#include <string>

#include "platform/engine/scene_manager.hpp"
#include "scenes/completed_scene.hpp"
#include "scenes/consent_scene.hpp"
#include "scenes/demo_course.hpp"
#include "scenes/level_scene.hpp"
#include "scenes/menu_scene.hpp"
#include "scenes/shop_scene.hpp"

namespace velmora {

std::string levelSceneName(int number) {
    static const char* const names[kLevelCount] = {
        "Candy Meadow",    "Lollipop Lane",    "Gumdrop Hills",  "Toffee Trail",  "Marshmallow Bay",
        "Sherbet Springs", "Caramel Cliffs",   "Licorice Woods", "Praline Pass",  "Nougat Narrows",
        "Fudge Falls",     "Meringue Heights", "Bonbon Bridges", "Jelly Jungle",  "Truffle Tunnels",
        "Sugarplum Peaks", "Cocoa Canyon",     "Macaron Mesa",   "Brittle Ridge", "Velmora Castle",
    };
    if (number < 1 || number > kLevelCount) {
        return "Level " + std::to_string(number);
    }
    return names[number - 1];
}

void registerGameScenes(engine::SceneManager& scenes) {
    scenes.addToBuild("Consent", buildConsentScene);
    for (int n = kFirstLevelIndex; n <= kLevelCount; ++n) {
        scenes.addToBuild(levelSceneName(n), [n](engine::Scene& scene) {
            buildLevelScene(scene, LevelSetup{}, demoCourse(n));
        });
    }
    scenes.addToBuild("Menu", buildMenuScene);
    scenes.addToBuild("Shop", buildShopScene);
    scenes.addToBuild("GameCompleted", buildCompletedScene);
}

}  // namespace velmora
