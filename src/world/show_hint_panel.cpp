#include "world/show_hint_panel.hpp"

#include "core/game_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/collider_2d.hpp"

namespace velmora {

void ShowHintPanel::onTriggerEnter2D(engine::Collider2D& other) {
    // No latch: every entry announces the hint again.
    if (other.gameObject().compareTag("Player")) {
        GameManager::Instance().OnShowHint(MyHintType);
    }
}

}  // namespace velmora
