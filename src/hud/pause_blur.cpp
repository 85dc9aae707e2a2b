#include "hud/pause_blur.hpp"

#include "core/game_manager.hpp"
#include "platform/engine/game_object.hpp"

namespace velmora {

void PauseBlur::awake() {
    statusSubscription = GameManager::Instance().Status.subscribe(
        [this](GameStatus status) { Instance_StatusChanged(status); });
    BlurEffect = getComponent<engine::ScreenBlur>();
}

void PauseBlur::onDestroy() {
    // The run state outlives the scene; it must not call back into a dead blur.
    statusSubscription.reset();
}

void PauseBlur::Instance_StatusChanged(GameStatus status) {
    engine::ScreenBlur* blur = BlurEffect.get();
    if (blur == nullptr) {
        return;
    }
    blur->setEnabled(status == GameStatus::Pause);
}

}  // namespace velmora
