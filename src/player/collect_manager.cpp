/*
 * Turns the player's contacts into changes of game state, score, motion and sound. A trigger
 * contact must pass the isrunning gate, then takes the one branch of dispatch that matches the
 * other object's tag. Small helpers switch off parts of the touched object, mostly so that it
 * vanishes or cannot be touched again. Solid contacts do not pass the gate; they are judged by tag
 * and contact normal. The audio and player components are looked up in start(), and either may be
 * absent.
 */
#include "player/collect_manager.hpp"

#include <array>

#include "core/game_manager.hpp"
#include "core/score.hpp"
#include "platform/anim/animator.hpp"
#include "platform/engine/math.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/collision_2d.hpp"
#include "platform/render/renderer.hpp"
#include "player/audio_manager.hpp"
#include "player/effect_script.hpp"
#include "player/player_script.hpp"

namespace velmora {

namespace {

// The tags that lead to touchSpring. "SpringRight" has no entry in kSpringLaunches because it goes
// through SpringVertical; a new launching spring needs an entry in both lists.
constexpr std::array<std::string_view, 6> kSpringTags = {"Spring",    "SpringRight", "SpringUp",
                                                         "SpringUp2", "SpringDown",  "SpringBack"};

// Clears the busy flag however the dispatch ends, so a contact that throws
// half way does not close the handler.
class BusyScope {
  public:
    // Building the guard does not raise the flag; the caller must have done so already.
    explicit BusyScope(bool& flag) : flag_(flag) {}
    ~BusyScope() { flag_ = false; }
    // A copy would clear the flag as soon as the first of the two ended, reopening the handler in
    // the middle of a dispatch.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& flag_;
};

}  // namespace

void CollectManager::start() {
    myAudioManager = getComponent<AudioManager>();
    myPlayerScript = getComponent<PlayerScript>();
}

void CollectManager::onTriggerEnter2D(engine::Collider2D& other) {
    // Drops a contact that arrives while another is still being dispatched.
    if (isrunning) {
        return;
    }
    // The order matters: the flag goes up before the Dead test and the guard is built after it, so
    // the early return leaves the flag raised. Building the guard sooner would clear it and reopen
    // the handler.
    isrunning = true;
    if (GameManager::Instance().CurrentStatus() == GameStatus::Dead) {
        return;
    }
    BusyScope busy(isrunning);
    dispatch(other.gameObject());
}

bool CollectManager::isSpringTag(std::string_view tag) const {
    for (std::string_view spring : kSpringTags) {
        if (tag == spring) {
            return true;
        }
    }
    return false;
}

// Tags are compared whole and the first match ends the chain; an unknown tag changes nothing.
void CollectManager::dispatch(engine::GameObject& other) {
    GameManager& game = GameManager::Instance();
    AudioManager* audio = myAudioManager.get();
    const bool shielded = game.CurrentPlayMod() == PlayMod::Shield;
    const std::string& tag = other.tag();

    if (tag == "Point") {
        collectPoint(other);
    } else if (tag == "Enemy") {
        touchEnemy(other);
    } else if (tag == "EnemyTeren" || tag == "Valec") {
        // The shield does not help against these.
        disableCollider(other);
        game.Dead(DeadAnimation::normal);
    } else if (tag == "Magnet") {
        game.ActiveMagnet();
        if (audio != nullptr) {
            audio->MagnetSound();
        }
        disableRenderer(other);
        disableCollider(other);
        disableAllRenderers(other);
        burst(other);
    } else if (tag == "Shield") {
        game.ActiveShield();
        if (audio != nullptr) {
            audio->ShieldSound();
        }
        disableRenderer(other);
        disableCollider(other);
        disableAllRenderers(other);
        burst(other);
    } else if (tag == "Finish") {
        game.Win();
        if (audio != nullptr) {
            audio->WinnerSound();
        }
    } else if (isSpringTag(tag)) {
        touchSpring(other);
    } else if (tag == "Laser") {
        touchLaser(other, shielded);
    } else if (tag == "BombaRetaz") {
        // This contact only starts the object's animation and does not itself kill. Under the
        // shield the collider stays on, so a later contact can still set it off.
        if (!shielded) {
            fireTrigger(other, "Active");
            disableCollider(other);
        }
    } else if (tag == "BombaRetazEnemy") {
        if (!shielded) {
            disableCollider(other);
            burst(other);
            game.Dead(DeadAnimation::normal);
        }
    } else if (tag == "BombaMala") {
        if (!shielded) {
            disableCollider(other);
            burst(other);
            disableRenderer(other);
            game.Dead(DeadAnimation::normal);
        }
    } else if (tag == "Platform2") {
        // The same tag is also handled as a solid contact in onCollisionEnter2D, where running
        // into its side kills.
        enableAnimation(other);
    } else if (tag == "HviezdicaPohybliva") {
        fireTrigger(other, "Active");
        disableCollider(other);
    }
}

void CollectManager::collectPoint(engine::GameObject& other) {
    disableRenderer(other);
    // With the collider off, the same candy cannot be counted again.
    disableCollider(other);
    burst(other);
    Score::Instance().AddCadies(1);
    if (AudioManager* audio = myAudioManager.get()) {
        audio->CoinSound();
    }
}

void CollectManager::touchEnemy(engine::GameObject& other) {
    GameManager& game = GameManager::Instance();
    PlayerScript* player = myPlayerScript.get();
    // Without a PlayerScript the player counts as airborne, so the touch scores as a stomp but no
    // jump follows.
    const bool grounded = player != nullptr && player->IsGrounded();
    const bool shielded = game.CurrentPlayMod() == PlayMod::Shield;
    if (grounded && !shielded) {
        disableCollider(other);
        game.Dead(DeadAnimation::normal);
        return;
    }
    // Stomped: from above, from the side in the air, or anywhere under the shield.
    if (player != nullptr) {
        engine::Vec3 at = other.transform().position();
        // A creature at (12, 1) gives a jump from (12, 4), since kStompHeight is 3; the rate of 1
        // keeps the full run speed.
        player->SpringJump({at.x, at.y + kStompHeight}, kStompForce, 1.0f);
    }
    Score::Instance().AddMonsters(1);
    disableRenderer(other);
    disableAllRenderers(other);
    disableCollider(other);
    burst(other);
    if (AudioManager* audio = myAudioManager.get()) {
        audio->ExplosionSound();
    }
}

void CollectManager::touchSpring(engine::GameObject& other) {
    if (AudioManager* audio = myAudioManager.get()) {
        audio->SpringSound();
    }
    if (PlayerScript* player = myPlayerScript.get()) {
        const std::string& tag = other.tag();
        if (tag == "SpringRight") {
            player->SpringVertical(1.0f);
        }
        // The tags in the table are distinct, so at most one launch happens: "SpringUp2" passes
        // force 4700 and rate 0.5, while "SpringRight" matches no entry.
        for (const SpringLaunch& launch : kSpringLaunches) {
            if (tag == launch.tag) {
                player->SpringJump(other.transform().position().xy(), launch.force,
                                   launch.velocityRate);
            }
        }
    }
    // The collider is left on, unlike that of a collected object, so a spring can be used more
    // than once.
    fireTrigger(other, "Jump");
}

void CollectManager::touchLaser(engine::GameObject& other, bool shielded) {
    if (shielded) {
        // The shield switches the laser off.
        disableRenderer(other);
        disableCollider(other);
        disableAllRenderers(other);
        return;
    }
    // The same parts are switched off as under the shield; the difference is the death that
    // follows, with its own animation.
    disableCollider(other);
    disableRenderer(other);
    disableAllRenderers(other);
    GameManager::Instance().Dead(DeadAnimation::blesk);
}

void CollectManager::onCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr) {
        return;
    }
    // front() needs at least one contact, hence the test for an empty list. Only the first contact
    // is judged.
    if ((other->compareTag("Ground") || other->compareTag("Platform2")) &&
        !collision.contacts.empty()) {
        // A horizontal normal: the player ran into the vertical side of the block.
        float angle = engine::angleBetween(collision.contacts.front().normal, {0.0f, 1.0f});
        // Measured from straight up, a floor normal (0, 1) gives 0 degrees and is harmless, while
        // a wall normal (-1, 0) or (1, 0) gives 90 and kills. The shield is not consulted here.
        if (engine::approximately(angle, 90.0f)) {
            GameManager::Instance().Dead(DeadAnimation::normal);
        }
    }
    // A "Platform" starts moving on a touch from any side and does not kill, unlike the two tags
    // above.
    if (other->compareTag("Platform")) {
        enableAnimation(*other);
    }
}

void CollectManager::disableRenderer(engine::GameObject& other) {
    if (auto* renderer = other.getComponent<engine::Renderer>()) {
        renderer->setEnabled(false);
    }
}

void CollectManager::disableAllRenderers(engine::GameObject& other) {
    // The engine:: prefix is needed: without it the name would find this member and call itself
    // without end.
    engine::disableAllRenderers(other);
}

void CollectManager::disableCollider(engine::GameObject& other) {
    if (auto* collider = other.getComponent<engine::Collider2D>()) {
        collider->setEnabled(false);
    }
}

void CollectManager::burst(engine::GameObject& other) {
    if (auto* effect = other.getComponent<EffectScript>()) {
        effect->ActiveEffect();
    }
}

void CollectManager::fireTrigger(engine::GameObject& other, std::string_view name) {
    if (auto* animator = other.getComponent<engine::Animator>()) {
        animator->setTrigger(name);
    }
}

void CollectManager::enableAnimation(engine::GameObject& other) {
    if (auto* animator = other.getComponent<engine::Animator>()) {
        animator->setEnabled(true);
    }
}

}  // namespace velmora
