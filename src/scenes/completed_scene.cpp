/*
 * Builds the closing screen: scenery, a canvas with one panel, and on it the title, the star and
 * score totals and a menu button. The totals are read once, while the scene is being built, and
 * written into the labels as plain text. The one button is then handed to the arrow navigation as
 * its whole grid.
 */
#include "scenes/completed_scene.hpp"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>

#include "core/level_manager.hpp"
#include "core/score.hpp"
#include "menus/arrow_detect.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "scenes/screen_kit.hpp"

namespace velmora {

void buildCompletedScene(engine::Scene& scene) {
    namespace colors = screen::colors;
    screen::addScenery(scene, "MenuMusic");
    engine::GameObject& canvas = engine::makeCanvas(scene);
    engine::GameObject& panel =
        screen::makeScreenPanel(canvas, "CompletedPanel", {0.0f, 0.0f}, {760.0f, 440.0f});
    screen::makeTitle(panel, "You did it!", {0.0f, 150.0f}, 60.0f);
    engine::makeLabel(panel, "Text", {0.0f, 80.0f}, {700.0f, 36.0f}, "All twenty levels are done.",
                      30.0f, colors::kText);

    // When no stars can be loaded the list is empty and the total stays 0.
    const std::vector<int> stars =
        LevelManager::Instance().LoadStars().value_or(std::vector<int>{});
    // The stars file's entries are taken as they are; a level counts 0 to 3.
    std::int64_t earned = 0;
    // The index is the level number, so entry 0 is skipped; a short list ends the sum early.
    for (std::size_t n = 1; n < stars.size() && n <= LevelManager::TotalLevelCount; ++n) {
        // An entry of 7 counts as 3 and one of -2 as 0, so twenty levels reach 60 at most.
        earned += std::clamp(stars[n], 0, 3);
    }
    engine::makeLabel(panel, "Stars", {0.0f, 20.0f}, {700.0f, 36.0f},
                      "Stars: " + std::to_string(earned) + " of 60", 30.0f, colors::kTitle);
    engine::makeLabel(panel, "Score", {0.0f, -30.0f}, {700.0f, 36.0f},
                      "Total score: " + std::to_string(Score::Instance().GetTotalScore()), 30.0f,
                      colors::kTitle);
    engine::Button& menu =
        screen::makeScreenButton(panel, "ButtonMenu", {0.0f, -140.0f}, {280.0f, 60.0f}, "Menu",
                                 colors::kButton, [] { engine::Scenes::load("Menu"); });
    ArrowDetect& arrows = panel.addComponent<ArrowDetect>();
    arrows.countColumns = 1;
    arrows.countRows = 1;
    arrows.Buttons = {&menu};
    arrows.CancelButton = &menu;
}

}  // namespace velmora
