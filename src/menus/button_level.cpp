#include "menus/button_level.hpp"

#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"

namespace velmora {

namespace {
void show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* o = object.get()) {
        o->setActive(visible);
    }
}
}  // namespace

void ButtonLevel::SetLock(bool locked) {
    isLock_ = locked;
    show(Lock, locked);
}

void ButtonLevel::SetStars(int count) {
    show(Star1, false);
    show(Star2, false);
    show(Star3, false);
    if (count >= 1) {
        show(Star1, !isLock_);
    }
    if (count >= 2) {
        show(Star2, !isLock_);
    }
    if (count >= 3) {
        show(Star3, !isLock_);
    }
}

void ButtonLevel::SetLevel(int levelNumber) {
    levelNumber_ = levelNumber;
    if (engine::Label* label = Label.get()) {
        label->setText(std::to_string(levelNumber));
    }
}

void ButtonLevel::OnClick() {
    if (isLock_) {
        return;
    }
    engine::Scenes::load(levelNumber_);
}

void ButtonLevel::onMessage(std::string_view name, const engine::MessageValue&) {
    if (name == "OnClick") {
        OnClick();
    }
}

}  // namespace velmora
