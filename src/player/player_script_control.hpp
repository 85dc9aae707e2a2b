// Turns the player's input into the character's move request, once per
// frame: the character always runs forward, the input only asks for jumps
// and slides. The "Vertical" axis jumps on a push up (once per push) and
// slides while held down; the on-screen buttons call Jump, Slide and
// EndSlide. Every physics step it also feeds the player's progress to the
// parallax background.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace velmora {

class PlayerScript;
class ScrollBackGround;

class PlayerScriptControl : public engine::Component {
  public:
    // Background offset per unit of the player's horizontal position.
    static constexpr float kParallaxFactor = 0.01f;

    engine::Ref<ScrollBackGround> Parallax;

    void awake() override;
    void update() override;
    void fixedUpdate() override;

    // Hooks for the level's buttons: one jump per press; slide from press to release.
    void Jump() { jump = true; }
    void Slide() { slide = true; }
    void EndSlide() { slide = false; }

  private:
    engine::Ref<PlayerScript> myCharacter;
    bool jump = false;
    bool slide = false;
    bool isActiveSlide = false;
    bool isPressedJump = false;
    bool isActiveJump = false;
};

}  // namespace velmora
