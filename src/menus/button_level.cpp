/*
 * Shows one level's number, lock and stars, and answers a press with a scene load or a refusal.
 * The grid fills it in from outside; presses come in as an "OnClick" message. The lock flag is
 * shared by the dimming, the stars and the click, and setting it does not redraw stars already
 * shown, so the lock goes first and the stars after.
 */
#include "menus/button_level.hpp"

#include <string>

#include "menus/level_choice.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_sprite.hpp"

namespace velmora {

namespace {
void show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* o = object.get()) {
        o->setActive(visible);
    }
}
}  // namespace

// Reads the undimmed colours before SetLock paints over them. Run the other way round, a locked
// button's dim colours would be kept as its open ones.
void ButtonLevel::awake() {
    if (const auto* face = getComponent<engine::UiSprite>()) {
        openFace_ = face->color;
    }
    if (const engine::Label* label = Label.get()) {
        openNumber_ = label->color;
    }
}

void ButtonLevel::SetLock(bool locked) {
    isLock_ = locked;
    show(Lock, locked);
    showDimmed(locked);
}

void ButtonLevel::showDimmed(bool dimmed) {
    if (auto* face = getComponent<engine::UiSprite>()) {
        face->color = dimmed ? LockedFace : openFace_;
    }
    if (engine::Label* label = Label.get()) {
        label->color = dimmed ? LockedNumber : openNumber_;
    }
}

// All three go dark first, so a lower count also takes stars away: after 3, a count of 1 leaves
// Star1 alone. Zero or less shows none, and more than 3 shows three.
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
        // A press must never meet silence: say no, and say what opens it.
        if (auto* button = getComponent<engine::Button>()) {
            button->refuse();
        }
        if (engine::Label* notice = Notice.get()) {
            notice->setText(lockedNotice(levelNumber_));
        }
        return;
    }
    // choose() asks for the kind of run as it accepts, so it has to come before the load. With no
    // choice bound, the level simply loads.
    if (LevelChoice* choice = Choice.get(); choice != nullptr && !choice->choose(levelNumber_)) {
        if (auto* button = getComponent<engine::Button>()) {
            button->refuse();
        }
        return;
    }
    engine::Scenes::load(levelNumber_);
}

std::string ButtonLevel::lockedNotice(int levelNumber) {
    const std::string level = "Level " + std::to_string(levelNumber);
    // Level 1 has none before it to win, so it gets the short text; level 7 gives "Level 7 opens
    // when you win level 6".
    if (levelNumber <= 1) {
        return level + " is locked";
    }
    // Levels open one after the other: winning the one before opens this one.
    return level + " opens when you win level " + std::to_string(levelNumber - 1);
}

void ButtonLevel::onMessage(std::string_view name, const engine::MessageValue&) {
    if (name == "OnClick") {
        OnClick();
    }
}

}  // namespace velmora
