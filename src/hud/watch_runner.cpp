/*
 * awake() settles whether this run is watched, and in other runs the component does not even
 * subscribe. In a watched run, a missing demonstration, the player's press and the end of the run
 * all lead to Stop(), where the stopping flag lets only the first through.
 */
#include "hud/watch_runner.hpp"

#include "core/game_manager.hpp"
#include "core/run_mode.hpp"
#include "hud/game_gui_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/demo_input.hpp"

namespace velmora {

void WatchRunner::awake() {
    watching = RunMode::current() == RunKind::Watch;
    if (engine::GameObject* tag = Tag.get()) {
        tag->setActive(watching);
    }
    if (!watching) {
        return;
    }
    statusSubscription = GameManager::Instance().Status.subscribe(
        [this](GameStatus status) { Instance_StatusChanged(status); });
}

void WatchRunner::start() {
    // Without its stored run there is nothing to show.
    if (watching && engine::DemoInput::current() == nullptr) {
        invoke("Stop", 0.0f, [this] { Stop(); });
    }
}

void WatchRunner::onDestroy() {
    statusSubscription.reset();
}

void WatchRunner::update() {
    const engine::DemoInput* demo = engine::DemoInput::current();
    if (!watching || demo == nullptr) {
        return;
    }
    // The run's own controls are the demonstration's, not the player's.
    if (GameGuiManager* gui = Gui.get()) {
        // Looked at every frame, so controls that are shown again during the run are hidden again.
        for (engine::GameObject* controls : {gui->ArrowPanel.get(), gui->ButtonMenuPanel.get()}) {
            if (controls != nullptr && controls->activeSelf()) {
                controls->setActive(false);
            }
        }
    }
    const engine::PointerState& pointer = demo->livePointer();
    const engine::UiRect* stop = StopButton.get();
    // The press is tested against the button's rectangle by hand. With StopButton unset or
    // disabled, only backPressed() can stop the run from here.
    const bool tapped = pointer.down && stop != nullptr && stop->isActiveAndEnabled() &&
                        stop->canvasRect().contains(pointer.position);
    if (demo->backPressed() || tapped) {
        Stop();
    }
}

void WatchRunner::Instance_StatusChanged(GameStatus status) {
    if (status == GameStatus::Dead || status == GameStatus::Win) {
        // The player may stop the run within this delay; the late call then finds stopping set and
        // does nothing.
        invoke("Stop", kEndDelay, [this] { Stop(); });
    }
}

void WatchRunner::Stop() {
    if (stopping) {
        return;
    }
    stopping = true;
    if (GameGuiManager* gui = Gui.get()) {
        gui->ButtonMenu();
    }
}

}  // namespace velmora
