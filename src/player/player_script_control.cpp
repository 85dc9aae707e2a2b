/*
 * Merges the axis and the buttons into two flags, slide and jump, which update passes to
 * PlayerScript::Move each frame. The isActive flags remember what the axis started, so that it
 * ends only its own slide and a held push is not read as new.
 */
#include "player/player_script_control.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "player/player_script.hpp"
#include "world/scroll_back_ground.hpp"

namespace velmora {

void PlayerScriptControl::awake() {
    slide = false;
    isActiveSlide = false;
    isPressedJump = false;
    myCharacter = getComponent<PlayerScript>();
}

void PlayerScriptControl::update() {
    float v = engine::Input::getAxisRaw("Vertical");
    if (v < 0.0f) {
        slide = true;
        isActiveSlide = true;
        isPressedJump = false;
        isActiveJump = false;
    } else {
        if (v > 0.0f) {
            // isActiveJump stays set until the axis returns to zero or goes down, so up held for
            // 30 frames asks for one jump.
            if (!isActiveJump) {
                isPressedJump = true;
            }
        } else {
            isPressedJump = false;
            isActiveJump = false;
        }
        // An axis slide ends as soon as the axis leaves down; a button slide does not.
        if (isActiveSlide) {
            slide = false;
            isActiveSlide = false;
        }
    }

    if (isPressedJump) {
        isPressedJump = false;
        isActiveJump = true;
        jump = true;
    }

    if (PlayerScript* character = myCharacter.get()) {
        character->Move(1.0f, slide, jump);
    }
    // Cleared after the request, so a button press between two frames lasts for exactly one Move.
    jump = false;
}

void PlayerScriptControl::fixedUpdate() {
    if (ScrollBackGround* background = Parallax.get()) {
        background->Offset = transform().position().x * kParallaxFactor;
    }
}

}  // namespace velmora
