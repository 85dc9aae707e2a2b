/*
 * Returns the process-wide state to its start by calling each owner's own reset in turn, the
 * engine's first. Nothing is found automatically: a new static or singleton that outlives a scene
 * needs a line here, or its state carries over from one test to the next.
 */
#include "scenes/reset_all.hpp"

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/practice_run.hpp"
#include "core/run_mode.hpp"
#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "menus/arrow_detect.hpp"
#include "menus/menu_gui_manager.hpp"
#include "platform/reset_all.hpp"
#include "player/object_pool.hpp"
#include "scenes/built_in_courses.hpp"
#include "scenes/level_maps.hpp"
#include "scenes/watch_session.hpp"

namespace velmora {

void resetAll() {
    engine::resetAll();
    GameManager::ResetForTests();
    Score::ResetForTests();
    LevelManager::ResetForTests();
    UpgradeManager::ResetForTests();
    RunMode::ResetForTests();
    PracticeRun::forget();
    WatchSession::reset();
    ArrowDetect::SetDirectionNavigation(false);
    MenuGuiManager::ResetForTests();
    ObjectPool::Current.reset();
    LevelMaps::forget();
    BuiltInCourses::reset();
}

}  // namespace velmora
