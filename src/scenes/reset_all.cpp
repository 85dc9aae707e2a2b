#include "scenes/reset_all.hpp"

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "menus/arrow_detect.hpp"
#include "menus/menu_gui_manager.hpp"
#include "platform/reset_all.hpp"
#include "player/object_pool.hpp"
#include "scenes/built_in_courses.hpp"
#include "scenes/level_maps.hpp"

namespace velmora {

void resetAll() {
    engine::resetAll();
    GameManager::ResetForTests();
    Score::ResetForTests();
    LevelManager::ResetForTests();
    UpgradeManager::ResetForTests();
    ArrowDetect::SetDirectionNavigation(false);
    MenuGuiManager::ResetForTests();
    ObjectPool::Current.reset();
    LevelMaps::forget();
    BuiltInCourses::reset();
}

}  // namespace velmora
