/*
 * Holds the grid's mode and turns a chosen level into a request for a kind of run. The bottom
 * row's toggles change the mode, which repaints the title and the two faces; a level button's
 * click then calls choose(), which makes the request or refuses, and the button itself loads the
 * scene. Each time the grid is enabled it rereads the player's progress and returns to Play.
 * Meanwhile update() remembers the last highlighted level, so a toggle can send the highlight back
 * there.
 */
#include "menus/level_choice.hpp"

#include <string>

#include "core/level_manager.hpp"
#include "core/run_mode.hpp"
#include "menus/button_level.hpp"
#include "menus/levels_buttons.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_sprite.hpp"

namespace velmora {

namespace {

engine::UiSprite* faceOf(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.get();
    return b != nullptr ? b->getComponent<engine::UiSprite>() : nullptr;
}

}  // namespace

std::string LevelChoice::titleFor(Mode mode) {
    switch (mode) {
        case Mode::Practice:
            return "Practise a level";
        case Mode::Watch:
            return "Watch a level";
        case Mode::Play:
            break;
    }
    return "Choose a level";
}

// setMode() paints these colours back on a button whose mode is off, so they must be read before
// onEnable() first calls it; otherwise both faces would turn the default white.
void LevelChoice::awake() {
    if (const engine::UiSprite* face = faceOf(PracticeButton)) {
        practiceFace_ = face->color;
    }
    if (const engine::UiSprite* face = faceOf(WatchButton)) {
        watchFace_ = face->color;
    }
}

void LevelChoice::onEnable() {
    lastLevelCell_ = 0;
    // Read each time the grid comes up: a run since may have counted a try.
    tries_ = LevelTries::load();
    best_ = BestRuns::load();
    maxLevel_ = LevelManager::Instance().GetMaxLevel();
    setMode(Mode::Play);
}

// Any one of three records is enough. With maxLevel_ at 6, levels 1 to 5 pass by the second test
// alone, while level 6 needs its counted tries or a best run of 1.0.
bool LevelChoice::mayWatch(int level) const {
    // Won before the tries were counted: the next level is open, or the marker stands at the
    // finish.
    return tries_.mayWatch(level) || level < maxLevel_ || best_.best(level) >= 1.0f;
}

// The one place that assigns mode_ after construction, which keeps the title and both faces in
// step with it. Each face is set either way, so moving from Practice to Watch also clears the
// Practice button.
void LevelChoice::setMode(Mode mode) {
    mode_ = mode;
    if (engine::Label* title = Title.get()) {
        title->setText(titleFor(mode));
    }
    if (engine::UiSprite* face = faceOf(PracticeButton)) {
        face->color = mode == Mode::Practice ? ChosenFace : practiceFace_;
    }
    if (engine::UiSprite* face = faceOf(WatchButton)) {
        face->color = mode == Mode::Watch ? ChosenFace : watchFace_;
    }
    if (engine::Label* notice = Notice.get()) {
        switch (mode) {
            case Mode::Practice:
                notice->setText("Practice goes back to a flag at each fall; it saves nothing");
                break;
            case Mode::Watch:
                notice->setText("Watch a level you have won or tried three times");
                break;
            case Mode::Play:
                // An empty text also wipes a refusal that choose() left on the line.
                notice->setText("");
                break;
        }
    }
}

void LevelChoice::TogglePractice() {
    // A second press returns to Play; pressed while watching, it goes straight to Practice.
    setMode(mode_ == Mode::Practice ? Mode::Play : Mode::Practice);
    backToLastLevel();
}

void LevelChoice::ToggleWatch() {
    setMode(mode_ == Mode::Watch ? Mode::Play : Mode::Watch);
    backToLastLevel();
}

void LevelChoice::backToLastLevel() {
    // The choice is for the level the player was on: the highlight goes back to it.
    if (LevelsButtons* grid = Grid.get()) {
        grid->FocusCell(lastLevelCell_);
    }
}

bool LevelChoice::Back() {
    if (mode_ == Mode::Play) {
        return false;
    }
    setMode(Mode::Play);
    return true;
}

// A refused level returns before any request is made, so the caller must not load the scene on
// false. Play makes a request of its own as well, for a Normal run.
bool LevelChoice::choose(int level) {
    switch (mode_) {
        case Mode::Practice:
            RunMode::request(RunKind::Practice);
            return true;
        case Mode::Watch:
            if (!mayWatch(level)) {
                if (engine::Label* notice = Notice.get()) {
                    notice->setText("Win level " + std::to_string(level) +
                                    " or try it three times to watch it");
                }
                return false;
            }
            RunMode::request(RunKind::Watch);
            return true;
        case Mode::Play:
            break;
    }
    RunMode::request(RunKind::Normal);
    return true;
}

void LevelChoice::update() {
    if (const LevelsButtons* grid = Grid.get();
        grid != nullptr && grid->SelectedIndex() < kLevelCells) {
        lastLevelCell_ = grid->SelectedIndex();
    }
    if (engine::Input::getButtonDown(kPracticeButton)) {
        practiseHighlighted();
    }
}

void LevelChoice::practiseHighlighted() {
    const LevelsButtons* grid = Grid.get();
    const engine::Button* selected = grid != nullptr ? grid->SelectedButton() : nullptr;
    // A bottom-row button has no level component unless the scene gives it one; then the key does
    // nothing.
    ButtonLevel* level = selected != nullptr ? selected->getComponent<ButtonLevel>() : nullptr;
    if (level == nullptr) {
        return;
    }
    // The mode comes first because OnClick() reaches choose(), which reads it. On a locked level
    // OnClick() refuses before that, and the grid stays in Practice.
    setMode(Mode::Practice);
    level->OnClick();
}

}  // namespace velmora
