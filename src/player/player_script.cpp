/*
 * Moves the player and keeps its state: ground and ceiling probes, jumps, slides, spring launches,
 * the trail, and the reactions to death and power-ups. Each physics step refreshes the grounded
 * flag, and Move reads it to choose between ground jump, air jump and steering. Launches and
 * boosts raise flags that restrain Move until a timer lowers them. Deaths found here are reported
 * to GameManager, and their effects on the character run when the status event comes back.
 */
#include "player/player_script.hpp"

#include <algorithm>

#include "core/game_manager.hpp"
#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/render/trail_renderer.hpp"
#include "player/audio_manager.hpp"
#include "player/effect_manager.hpp"

namespace velmora {

void PlayerScript::start() {
    grounded = false;
    slided = false;
    ceiling = false;
    isDead = false;
    isWin = false;
    springJump = false;

    Score::Instance().Reset();
    GameManager::Instance().Idle();

    anim = getComponent<engine::Animator>();
    m_Rigidbody2D = getComponent<engine::Rigidbody2D>();
    myAudioManager = getComponent<AudioManager>();

    groundCheck = gameObject().findChild("GroundCheck");
    ceilingCheck = gameObject().findChild("CeilingCheck");
    Podlaha_ParticleSystem = gameObject().findChild("Podlaha_ParticleSystem");
    Dying_ParticleSystem = gameObject().findChild("Dying_ParticleSystem");
    setActive(Dying_ParticleSystem, false);
    setActive(Podlaha_ParticleSystem, false);

    MagnetSystem = gameObject().findChild("MagnetSystem");
    ShieldSystem = gameObject().findChild("ShieldSystem");
    setActive(MagnetSystem, false);
    setActive(ShieldSystem, false);

    GameManager& game = GameManager::Instance();
    modSubscription = game.Mod.subscribe([this](PlayMod mod, bool on) { Instance_Mod(mod, on); });
    statusSubscription = game.Status.subscribe([this](GameStatus s) { Instance_Status(s); });

    trail = getComponent<engine::TrailRenderer>();
    if (engine::TrailRenderer* t = trail.get()) {
        t->setEnabled(false);
    }

    engine::Time::setTargetFrameRate(60);
    engine::Time::setVSyncCount(0);

    Score::Instance().SetMultipler(UpgradeManager::Instance().CandyFactor());
}

// Both handlers capture this, so the subscriptions must not outlive the component.
void PlayerScript::onDestroy() {
    modSubscription.reset();
    statusSubscription.reset();
}

void PlayerScript::setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) {
        o->setActive(active);
    }
}

// A missing check object moves the probe to the player's own position instead of switching it off.
engine::Vec2 PlayerScript::probeCentre(const engine::Ref<engine::GameObject>& check) const {
    const engine::GameObject* o = check.get();
    return (o != nullptr ? o->transform().position() : transform().position()).xy();
}

// The player's own colliders can lie inside the probe circle; counting them would make it grounded
// or crushed all the time.
bool PlayerScript::touchesOther(const std::vector<engine::Collider2D*>& found) const {
    return std::any_of(found.begin(), found.end(), [this](const engine::Collider2D* c) {
        return c != nullptr && &c->gameObject() != &gameObject();
    });
}

void PlayerScript::fixedUpdate() {
    grounded = false;
    ceiling = false;

    // The probes' findings live only as long as this step: the colliders may go at its end.
    engine::Physics2D::overlapCircleAll(probeCentre(ceilingCheck), ceilingRadius, WhatIsGround,
                                        ceilingFound_);
    ceiling = touchesOther(ceilingFound_);
    engine::Physics2D::overlapCircleAll(probeCentre(groundCheck), groundedRadius, WhatIsGround,
                                        groundFound_);
    grounded = touchesOther(groundFound_);

    if (!isDead) {
        onAnimationGround(grounded);
        // The slide pose and its particles pause in the air, but slided itself stays set, so they
        // return on landing if the slide is still held.
        onAnimationSlide(slided && grounded);
    }

    if (grounded) {
        doubleJump = false;
        // The trail shortens only on the ground; in the air it keeps its length.
        tParam = std::max(0.0f, tParam - kTrailFadePerSecond * engine::Time::deltaTime());
        if (engine::TrailRenderer* t = trail.get()) {
            t->time = engine::clamp01(tParam);
        }
        // The flag lets one effect through per touchdown: it stays set while the ground is felt
        // and is cleared by the first step in the air.
        if (!activeEffectHitGround) {
            activeEffectHitGround = true;
            if (EffectManager* effects = getComponent<EffectManager>()) {
                effects->ActiveEffectHitGround();
            }
        }
    } else {
        activeEffectHitGround = false;
    }

    engine::Rigidbody2D* body = m_Rigidbody2D.get();
    // This report, like the ceiling one below, repeats on each step while its condition holds. The
    // isDead check in Instance_Status keeps the death itself from running twice.
    if (body != nullptr && body->position().y < kDeathHeight) {
        GameManager::Instance().Dead(DeadAnimation::normal);
    }
    if (ceiling) {
        GameManager::Instance().Dead(DeadAnimation::normal);
    }
}

void PlayerScript::onAnimationGround(bool status) {
    engine::Animator* a = anim.get();
    if (a == nullptr) {
        return;
    }
    // GhostRecorder reads the parameters ground, slide and vSpeed back by these names, and Ghost
    // sets them on its figure, so a rename has to reach all three classes.
    a->setBool("ground", status);
    engine::Rigidbody2D* body = m_Rigidbody2D.get();
    float vSpeed = (status || body == nullptr) ? 0.0f : body->velocity().y;
    a->setFloat("vSpeed", vSpeed);
}

void PlayerScript::onAnimationSlide(bool status) {
    if (engine::Animator* a = anim.get()) {
        a->setBool("slide", status);
    }
    setActive(Podlaha_ParticleSystem, status);
}

void PlayerScript::Move(float move, bool slide, bool jump) {
    if (isDead || isWin) {
        return;
    }
    // A slide can begin only on the ground, yet one already begun outlasts a hop as long as the
    // caller keeps passing slide.
    if (!slide) {
        slided = false;
    } else if (grounded) {
        slided = true;
    }

    // A launch under way takes no jump: in its first steps the ground probe
    // may still touch the ground the spring stands on, and a jump there
    // would cut the launch short, or take the air jump the launch forbids.
    if (jump && !springJump) {
        if (grounded) {
            jumpNow();
            if (AudioManager* audio = myAudioManager.get()) {
                audio->JumpSound();
            }
        } else if (!doubleJump) {
            // One air jump is allowed until the next grounded step clears the flag. Walking off a
            // ledge leaves it available too, since only the air jump itself or a launch sets it.
            doubleJump = true;
            jumpNow();
        }
    }

    engine::Rigidbody2D* body = m_Rigidbody2D.get();
    if (body == nullptr) {
        return;
    }
    float target = MaxSpeed * move;
    engine::Vec2 v = body->velocity();
    // Speed is corrected only on the ground and outside launches and boosts. In the air the
    // horizontal speed is left alone, so a spring that halves 20 to 10 keeps its effect until
    // landing. The velocity was read after jumpNow, so a jump in this same call is not undone.
    if (v.x != target && !isDead && grounded && !springJump && !springSpeepUp) {
        body->setVelocity({target, v.y});
    }
}

void PlayerScript::jumpNow() {
    engine::Rigidbody2D* body = m_Rigidbody2D.get();
    if (body == nullptr) {
        return;
    }
    // Every jump starts from rest vertically, so an air jump while falling rises as high.
    body->setVelocity({body->velocity().x, 0.0f});
    body->addForce({0.0f, JumpForce}, engine::ForceMode2D::Force);
}

// Contacts during a launch are ignored until the timer ends it. The player is set to the start
// point's height but keeps its x, and its vertical speed is cleared so that the force alone
// decides the rise. A rate of -1 turns a horizontal speed of 20 into -20.
void PlayerScript::SpringJump(engine::Vec2 startPoint, float springJumpForce, float velocityRate) {
    if (springJump) {
        return;
    }
    cancelInvoke("forbidDoubleJump");
    engine::Rigidbody2D* body = m_Rigidbody2D.get();
    if (body != nullptr) {
        body->setPosition({body->position().x, startPoint.y});
    }
    springJump = true;
    doubleJump = true;
    if (body != nullptr) {
        body->setVelocity({body->velocity().x * velocityRate, 0.0f});
        body->addForce({0.0f, springJumpForce}, engine::ForceMode2D::Force);
    }
    // Move may run before the next probe; until then it must treat the player as airborne.
    grounded = false;
    invoke("forbidDoubleJump", kSpringJumpLockSeconds, [this] { forbidDoubleJump(); });
}

void PlayerScript::startTrail() {
    // Set before the null check, so the fade counter restarts even without a trail.
    tParam = 1.0f;
    engine::TrailRenderer* t = trail.get();
    if (t == nullptr) {
        return;
    }
    t->setEnabled(true);
    t->time = 1.0f;
    tParam = t->time;
}

// Ends the launch lock. The air jump is forbidden a second time because a ground probe still
// touching in the first steps clears doubleJump in fixedUpdate; from here it stays forbidden until
// landing.
void PlayerScript::forbidDoubleJump() {
    springJump = false;
    doubleJump = true;
    startTrail();
}

// The push is horizontal, whatever the name says, and springSpeepUp keeps Move from pulling the
// speed back to its target meanwhile.
void PlayerScript::SpringVertical(float rate) {
    springSpeepUp = true;
    startTrail();
    // A second boost during the first restarts the full duration; otherwise the earlier timer
    // would end it too soon.
    cancelInvoke("springVerticalSlowStop");
    if (engine::Rigidbody2D* body = m_Rigidbody2D.get()) {
        body->addForce({kSpringVerticalForce * rate, 0.0f}, engine::ForceMode2D::Impulse);
    }
    invoke("springVerticalSlowStop", kSpringVerticalSeconds, [this] { springVerticalSlowStop(); });
}

void PlayerScript::springVerticalSlowStop() {
    springSpeepUp = false;
    engine::Rigidbody2D* body = m_Rigidbody2D.get();
    if (body == nullptr) {
        return;
    }
    if (isDead) {
        body->setVelocity({0.0f, 0.0f});
    } else {
        // Normal speed returns at once, even in the air, where Move would not correct it; the
        // vertical speed is kept.
        body->setVelocity({MaxSpeed, body->velocity().y});
    }
}

void PlayerScript::restart() {
    GameManager::Instance().Restart();
}

void PlayerScript::Instance_Status(GameStatus status) {
    if (status == GameStatus::Win) {
        isWin = true;
        return;
    }
    // A death after a win is ignored, and so is a second death. The flag is raised before Dead
    // runs, so Move is already shut when the body gets its last hop.
    if (status == GameStatus::Dead && !isDead && !isWin) {
        isDead = true;
        Dead();
    }
}

void PlayerScript::Dead() {
    setActive(Dying_ParticleSystem, true);

    if (engine::Rigidbody2D* body = m_Rigidbody2D.get()) {
        body->setVelocity({0.0f, 0.0f});
        body->addForce({0.0f, JumpForce * 0.5f}, engine::ForceMode2D::Force);
    }
    if (auto* circle = getComponent<engine::CircleCollider2D>()) {
        circle->setSharedMaterial(DeadMaterial);
    }

    if (engine::Animator* a = anim.get()) {
        // The status event carries no cause of death, so it is read from GameManager, which must
        // hold it by the time the event arrives.
        if (GameManager::Instance().CurrentDeadAnimation() == DeadAnimation::blesk) {
            a->setBool("dead_blesk_status", true);
            a->setTrigger("dead_blesk");
        } else {
            a->setBool("dead", true);
        }
    }

    if (AudioManager* audio = myAudioManager.get()) {
        audio->ContactSound();
    }
    invoke("playFail", kFailSoundDelay, [this] { playFail(); });
}

void PlayerScript::playFail() {
    if (AudioManager* audio = myAudioManager.get()) {
        audio->FailedSound();
    }
}

// A shield event hides the magnet object whether the shield goes on or off, while a magnet event
// leaves the shield object as it is.
void PlayerScript::Instance_Mod(PlayMod mod, bool status) {
    switch (mod) {
        case PlayMod::Shield:
            setActive(MagnetSystem, false);
            setActive(ShieldSystem, status);
            break;
        case PlayMod::Magnet:
            setActive(MagnetSystem, status);
            break;
        case PlayMod::None:
            break;
    }
}

}  // namespace velmora
