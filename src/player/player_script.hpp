// The character's motion and life. Every physics step it probes for ground
// and ceiling, keeps the animation parameters, the trail and the floor
// particles up to date, shows the landing dust, and reports a fall out of the
// level or a crush against a ceiling as a death. Once per frame the input
// hands it a move request: run, jump (one extra jump in the air), slide.
// Springs launch it and boost it. It follows the run state: the death
// sequence on Dead, no more input after Win, the auras with the power-ups.
#pragma once

#include <vector>

#include "core/game_status.hpp"
#include "core/play_mod.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/layers.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/physics/physics_material_2d.hpp"

namespace engine {
class Animator;
class Collider2D;
class Rigidbody2D;
class TrailRenderer;
}  // namespace engine

namespace velmora {

class AudioManager;

class PlayerScript : public engine::Component {
  public:
    static constexpr float kDeathHeight = -20.0f;
    static constexpr float kDefaultSpringJumpForce = 2200.0f;
    static constexpr float kSpringJumpLockSeconds = 0.1f;
    static constexpr float kSpringVerticalForce = 22.0f;
    static constexpr float kSpringVerticalSeconds = 2.0f;
    static constexpr float kFailSoundDelay = 2.0f;
    static constexpr float kTrailFadePerSecond = 0.8f;
    // Radius of the ground and ceiling probes.
    static constexpr float kProbeRadius = 0.2f;

    // Layers whose colliders count as ground and as ceiling.
    engine::LayerMask WhatIsGround = 0;
    // Upward force of a jump; half of it is the hop at death.
    float JumpForce = 400.0f;
    // Run speed in units per second, times the move factor.
    float MaxSpeed = 1.0f;
    // Put on the character's circle collider at death.
    engine::PhysicsMaterialRef DeadMaterial;

    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

    // Virtual so that a test can stand in for the character behind the input.
    virtual void Move(float move, bool slide, bool jump);
    void SpringJump(engine::Vec2 startPoint, float springJumpForce, float velocityRate);
    void SpringJump(engine::Vec2 startPoint) {
        SpringJump(startPoint, kDefaultSpringJumpForce, 1.0f);
    }
    void SpringVertical(float rate);
    void restart();

    void Instance_Status(GameStatus status);
    void Instance_Mod(PlayMod mod, bool status);

    bool IsGrounded() const { return grounded; }
    bool IsSlide() const { return slided; }
    bool IsDead() const { return isDead; }

    // The rest of the state, for the scene's diagnostics and tests.
    bool IsCeiling() const { return ceiling; }
    bool IsWin() const { return isWin; }
    bool DoubleJumpUsed() const { return doubleJump; }
    bool IsSpringJump() const { return springJump; }
    bool IsSpringSpeedUp() const { return springSpeepUp; }
    float TrailParam() const { return tParam; }

  private:
    void forbidDoubleJump();
    void springVerticalSlowStop();
    void playFail();
    void Dead();
    void onAnimationGround(bool status);
    void onAnimationSlide(bool status);

    void jumpNow();
    // True when one of the colliders belongs to another object than the character's.
    bool touchesOther(const std::vector<engine::Collider2D*>& found) const;
    engine::Vec2 probeCentre(const engine::Ref<engine::GameObject>& check) const;
    void startTrail();
    static void setActive(const engine::Ref<engine::GameObject>& object, bool active);

    float groundedRadius = kProbeRadius;
    float ceilingRadius = kProbeRadius;

    bool grounded = false;
    bool ceiling = false;
    bool slided = false;
    bool doubleJump = false;
    bool isDead = false;
    bool isWin = false;
    bool springJump = false;
    bool springSpeepUp = false;
    float tParam = 0.0f;
    bool activeEffectHitGround = false;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Rigidbody2D> m_Rigidbody2D;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<AudioManager> myAudioManager;

    engine::Ref<engine::GameObject> groundCheck;
    engine::Ref<engine::GameObject> ceilingCheck;
    engine::Ref<engine::GameObject> Podlaha_ParticleSystem;
    engine::Ref<engine::GameObject> Dying_ParticleSystem;
    engine::Ref<engine::GameObject> MagnetSystem;
    engine::Ref<engine::GameObject> ShieldSystem;

    engine::Subscription modSubscription;
    engine::Subscription statusSubscription;
    // The probes' findings, in lists kept from step to step.
    std::vector<engine::Collider2D*> ceilingFound_;
    std::vector<engine::Collider2D*> groundFound_;
};

}  // namespace velmora
