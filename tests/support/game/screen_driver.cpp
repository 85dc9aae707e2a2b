/*
 * Drives the game's menus headless through scripted input and reads back what the canvas shows.
 * The constructor registers the scenes, plugs in its own input and sets the navigation mode; a
 * scene must then be opened before paths can be looked up. Presses, moves and pointer steps set
 * the input and run frames so that the engine takes it in. walkTo() joins both sides, reading the
 * highlighted button and moving until it is the wanted one.
 */
#include "support/game/screen_driver.hpp"

#include <stdexcept>

#include "menus/arrow_detect.hpp"
#include "menus/levels_buttons.hpp"
#include "platform/android/desktop_java_runtime.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_rect.hpp"
#include "scenes/build_list.hpp"

namespace velmora::test {

namespace {

// 19 frames at 60 a second are about 0.317 s. A button wait raised to that or beyond stops the
// build here, before any scripted press could come too early.
static_assert(ScreenDriver::kSettleFrames / 60.0 > engine::Button::kSettleSeconds,
              "the driver waits longer than a button does before it takes presses");

// The button the grid under `panel` highlights, if the panel has a grid.
const engine::Button* gridSelection(const engine::GameObject& panel) {
    // An ArrowDetect on the panel itself wins; only without one is the child "Grid" asked.
    if (const auto* arrows = panel.getComponent<ArrowDetect>()) {
        return arrows->SelectedButton();
    }
    if (const engine::GameObject* grid = panel.findChild("Grid")) {
        if (const auto* levels = grid->getComponent<LevelsButtons>()) {
            return levels->SelectedButton();
        }
    }
    return nullptr;
}

}  // namespace

std::string walkName(Walk walk) {
    switch (walk) {
        case Walk::Pointer:
            return "Pointer";
        case Walk::Arrows:
            return "Arrows";
        case Walk::Remote:
            return "Remote";
    }
    return "?";
}

ScreenDriver::ScreenDriver(Walk walk) : walk_(walk) {
    engine::Engine& e = engine::Engine::instance();
    registerGameScenes(e.scenes());
    e.setInputSource(&input);
    // Both settings are static and written for every walk, so a Pointer driver also turns off what
    // an earlier driver turned on.
    ArrowDetect::SetDirectionNavigation(walk == Walk::Arrows);
    engine::DesktopJavaRuntime::setTelevisionMode(walk == Walk::Remote);
}

ScreenDriver::~ScreenDriver() {
    // The engine was given the address of a member of this driver, so it must let go before that
    // member is destroyed.
    engine::Engine::instance().setInputSource(nullptr);
}

void ScreenDriver::open(std::string_view sceneName) {
    engine::Engine& e = engine::Engine::instance();
    open(e.scenes().buildIndexOf(sceneName));
}

void ScreenDriver::open(int buildIndex) {
    engine::Engine::instance().scenes().openNow(buildIndex);
    frames(2);
}

void ScreenDriver::frames(int count) {
    engine::Engine::instance().runHeadlessFrames(count);
}

void ScreenDriver::press(const char* button) {
    frames(kSettleFrames);
    input.tap(button);
    frames(2);
}

void ScreenDriver::move(const char* axis, float value) {
    input.setAxis(axis, value);
    frames(1);
    // The released frame keeps two moves in a row apart; without it they would be one held
    // direction.
    input.setAxis(axis, 0.0f);
    frames(1);
}

void ScreenDriver::walkTo(std::string_view panel, std::string_view button, bool alongRow) {
    const engine::GameObject& p = ui(panel);
    // Looks before it moves, so a button already highlighted costs no frames and one up to 29
    // moves away is found. The limit ends a walk that never meets its button.
    for (int step = 0; step < 30; ++step) {
        const engine::Button* selected = gridSelection(p);
        if (selected != nullptr && selected->gameObject().name() == button) {
            return;
        }
        alongRow ? right() : down();
    }
    ADD_FAILURE() << "the highlight never reached " << button << " on " << panel;
}

void ScreenDriver::pointAt(std::string_view path) {
    const engine::UiRect* rect = ui(path).getComponent<engine::UiRect>();
    ASSERT_NE(rect, nullptr) << path;
    const engine::Vec2 at = rect->canvasCenter();
    pointAt(at.x, at.y);
}

void ScreenDriver::pointAt(float x, float y) {
    input.setPointer({x, y}, false);
    frames(1);
}

void ScreenDriver::clickOn(std::string_view path) {
    frames(kSettleFrames);
    pointAt(path);
    // The centre is read again after the hover frame, so an element that moved during it is
    // pressed where it now stands.
    const engine::Vec2 at = ui(path).getComponent<engine::UiRect>()->canvasCenter();
    input.setPointer(at, true);
    frames(1);
    input.setPointer(at, false);
    frames(1);
}

// A wrong path throws, so callers use the reference unchecked; exists() asks the same question
// without throwing.
engine::GameObject& ScreenDriver::ui(std::string_view path) const {
    engine::GameObject* canvas = engine::Scenes::active().find("Canvas");
    engine::GameObject* found = canvas != nullptr ? canvas->findChild(path) : nullptr;
    if (found == nullptr) {
        throw std::logic_error("no " + std::string(path) + " on the canvas of " + sceneName());
    }
    return *found;
}

bool ScreenDriver::exists(std::string_view path) const {
    engine::GameObject* canvas = engine::Scenes::active().find("Canvas");
    return canvas != nullptr && canvas->findChild(path) != nullptr;
}

bool ScreenDriver::shown(std::string_view path) const {
    return ui(path).activeInHierarchy();
}

std::string ScreenDriver::text(std::string_view path) const {
    const engine::Label* label = ui(path).getComponent<engine::Label>();
    return label != nullptr ? label->text : std::string();
}

// Goes straight to the object, with no pointer, settling wait or frame run, unlike clickOn().
void ScreenDriver::click(std::string_view path) const {
    ui(path).sendMessage("OnClick");
}

// Searches the whole scene, not just the canvas, and stops at the first match; highlightedCount()
// tells whether there are more.
std::string ScreenDriver::highlighted() const {
    for (const auto& object : engine::Scenes::active().objects()) {
        const engine::Button* b = object->getComponent<engine::Button>();
        if (b != nullptr && b->hovered() && object->activeInHierarchy()) {
            return object->name();
        }
    }
    return {};
}

int ScreenDriver::highlightedCount() const {
    int count = 0;
    for (const auto& object : engine::Scenes::active().objects()) {
        const engine::Button* b = object->getComponent<engine::Button>();
        count += b != nullptr && b->hovered() && object->activeInHierarchy();
    }
    return count;
}

std::string ScreenDriver::sceneName() const {
    return engine::Scenes::activeName();
}

}  // namespace velmora::test
