#include "scenes/build_list.hpp"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "core/game_manager.hpp"
#include "core/practice_run.hpp"
#include "core/run_mode.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_rewind.hpp"
#include "platform/storage/log.hpp"
#include "platform/tiled/tiled_error.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/built_in_courses.hpp"
#include "scenes/completed_scene.hpp"
#include "scenes/consent_scene.hpp"
#include "scenes/demo_course.hpp"
#include "scenes/level_maps.hpp"
#include "scenes/level_scene.hpp"
#include "scenes/menu_scene.hpp"
#include "scenes/shop_scene.hpp"
#include "scenes/tiled_level.hpp"
#include "scenes/watch_session.hpp"

namespace velmora {

std::string levelSceneName(int number) {
    // Four to a world, each named after what its world's scenery shows.
    static const char* const names[kLevelCount] = {
        "Candy Meadow",    "Lollipop Lane",  "Gumdrop Hills",    "Candyfloss Glade",
        "Marshmallow Bay", "Sherbet Shore",  "Seashell Sands",   "Peppermint Point",
        "Praline Pass",    "Nougat Narrows", "Fudge Falls",      "Caramel Cliffs",
        "Bonbon Caverns",  "Jelly Grotto",   "Truffle Tunnels",  "Rock Candy Mine",
        "Sugar Cube Road", "Macaron Towers", "Brittle Ramparts", "Velmora Castle",
    };
    if (number < 1 || number > kLevelCount) {
        return "Level " + std::to_string(number);
    }
    return names[number - 1];
}

namespace {

constexpr const char* kMenuScene = "Menu";
constexpr const char* kShopScene = "Shop";
constexpr const char* kCompletedScene = "GameCompleted";
constexpr const char* kConsentScene = "Consent";

bool mapExists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

// The map's "name", or nothing when it has none or cannot be read (building
// the level reports why). Only the file is read here, not the level, so a map
// that the level builder refuses still names its scene.
std::optional<std::string> nameInMap(const std::filesystem::path& file) {
    if (!mapExists(file)) {
        return std::nullopt;
    }
    return LevelMaps::nameIn(file);
}

// Scenes are loaded by name, so a level must not take a name already given:
// the first free one of the map's name, the level's own name and "Level N".
std::string uniqueLevelName(int number, std::set<std::string>& taken) {
    std::vector<std::string> candidates;
    if (std::optional<std::string> fromMap = nameInMap(levelMapPath(number))) {
        candidates.push_back(*fromMap);
    }
    candidates.push_back(levelSceneName(number));
    candidates.push_back("Level " + std::to_string(number));
    for (const std::string& name : candidates) {
        if (taken.insert(name).second) {
            return name;
        }
    }
    // Other maps may have taken even "Level N"; the build list must still
    // hold no two equal names.
    std::string name = "Level " + std::to_string(number);
    while (!taken.insert(name).second) {
        name += "'";
    }
    return name;
}

void buildDemoLevel(engine::Scene& scene, int number) {
    buildLevelScene(scene, LevelSetup{}, demoCourse(number));
}

// The level from its map; the course laid out in code when the map is
// missing or refused, so that a bad level file never stops the game.
void buildLevel(engine::Scene& scene, int number) {
    const std::filesystem::path file = levelMapPath(number);
    if (!mapExists(file)) {
        engine::Log::warning("level " + std::to_string(number) + " has no map at \"" +
                             file.string() + "\": playing the course laid out in code");
        BuiltInCourses::note(number, "map missing");
        buildDemoLevel(scene, number);
        return;
    }
    const TiledLevel* level = nullptr;
    try {
        level = &LevelMaps::level(file);
    } catch (const engine::TiledError& refused) {
        engine::Log::error(refused.what());
        BuiltInCourses::note(number, "map refused");
        buildDemoLevel(scene, number);
        return;
    }
    BuiltInCourses::clear(number);
    buildLevelScene(scene, level->setup, level->course);
}

// Every level run is kept from its opening, so that a practice run can go
// back to any frame of it: the run's kind and state are put back as they are
// now when it does. A level made again to go back is the same run.
void openLevelRun(int number) {
    if (engine::SceneRewind::goingBack()) {
        return;
    }
    RunMode::sceneOpening(true);
    PracticeRun::forget();
    if (RunMode::current() == RunKind::Practice) {
        engine::Log::info("practising level " + std::to_string(number));
    }
    WatchSession::levelOpening(number);
    engine::SceneRewind::sceneOpened(
        [kind = RunMode::current(), state = GameManager::Instance().runState()] {
            RunMode::restore(kind);
            GameManager::Instance().restoreRunState(state);
        });
}

// Any other scene ends the level's run, practice and watching.
engine::SceneBuilder otherScene(void (*build)(engine::Scene&)) {
    return [build](engine::Scene& scene) {
        RunMode::sceneOpening(false);
        WatchSession::otherSceneOpening();
        engine::SceneRewind::stop();
        build(scene);
    };
}

}  // namespace

void registerGameScenes(engine::SceneManager& scenes) {
    std::set<std::string> taken{kConsentScene, kMenuScene, kShopScene, kCompletedScene};
    scenes.addToBuild(kConsentScene, otherScene(buildConsentScene));
    for (int n = kFirstLevelIndex; n <= kLevelCount; ++n) {
        scenes.addToBuild(uniqueLevelName(n, taken), [n](engine::Scene& scene) {
            openLevelRun(n);
            buildLevel(scene, n);
        });
    }
    scenes.addToBuild(kMenuScene, otherScene(buildMenuScene));
    scenes.addToBuild(kShopScene, otherScene(buildShopScene));
    scenes.addToBuild(kCompletedScene, otherScene(buildCompletedScene));
}

}  // namespace velmora
