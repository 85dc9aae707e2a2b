// Dispatches the contacts of the player's colliders. A trigger contact acts on
// the other object's tag: candies are collected, creatures are stomped or
// kill, power-ups switch on, springs launch the player, hazards kill unless
// the shield is on, the finish wins. A solid contact kills when the player
// runs into the vertical side of a block, and starts touched platforms.
//
// Once a trigger contact arrives while the run is lost, the trigger handler
// stays closed until the level is loaded again.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace velmora {

class AudioManager;
class PlayerScript;

class CollectManager : public engine::Component {
  public:
    // Where a stomp puts the player, above the creature.
    static constexpr float kStompHeight = 3.0f;
    static constexpr float kStompForce = 2000.0f;

    // The springs that launch the player up or down ("SpringRight" boosts it
    // forward instead): the force of the launch and the share of the run
    // speed it keeps, -1 turning the run round.
    struct SpringLaunch {
        std::string_view tag;
        float force;
        float velocityRate;
    };
    static constexpr std::array<SpringLaunch, 5> kSpringLaunches{{
        {"Spring", 2200.0f, 1.0f},
        {"SpringUp", 3000.0f, 1.0f},
        {"SpringUp2", 4700.0f, 0.5f},
        {"SpringDown", -3000.0f, 1.0f},
        {"SpringBack", 1000.0f, -1.0f},
    }};

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;

    // The trigger handler is closed for good (a contact came while the run was lost).
    bool IsBlocked() const { return isrunning; }

  private:
    void dispatch(engine::GameObject& other);
    void collectPoint(engine::GameObject& other);
    void touchEnemy(engine::GameObject& other);
    void touchSpring(engine::GameObject& other);
    void touchLaser(engine::GameObject& other, bool shielded);
    bool isSpringTag(std::string_view tag) const;

    // What is done to the touched object; each step is skipped when the
    // object lacks the part it needs.
    static void disableRenderer(engine::GameObject& other);
    static void disableAllRenderers(engine::GameObject& other);
    static void disableCollider(engine::GameObject& other);
    static void burst(engine::GameObject& other);
    static void fireTrigger(engine::GameObject& other, std::string_view name);
    static void enableAnimation(engine::GameObject& other);

    engine::Ref<AudioManager> myAudioManager;
    engine::Ref<PlayerScript> myPlayerScript;
    bool isrunning = false;
};

}  // namespace velmora
