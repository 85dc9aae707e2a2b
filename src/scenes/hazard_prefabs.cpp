/*
 * Builds the prefabs for obstacles, creatures, moving platforms and ground. Each factory returns a
 * prefab holding a builder function, which dresses a new object with the tag, layer, colliders,
 * art and components it needs, mostly through the shared helpers below. Clips and animator
 * controllers are usually made once per factory call and captured, so the objects of one prefab
 * share them; platforms make theirs for each object. Object names, trigger names and track paths
 * are plain strings that must match wherever they are used.
 */
#include "scenes/hazard_prefabs.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animation_clip.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller.hpp"
#include "platform/engine/scene.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "world/delo.hpp"
#include "world/enemy.hpp"
#include "world/kamen.hpp"
#include "world/mucha_follow.hpp"
#include "world/pavuk_follow.hpp"
#include "world/restart_game.hpp"
#include "world/show_hint_panel.hpp"
#include "world/valec.hpp"

namespace velmora {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorControllerRef;
using engine::GameObject;
using engine::Keyframe;
using engine::PrefabRef;
using engine::Vec2;

// Hazards draw above the ground and below the player.
constexpr int kHazardSortingOrder = 5;
// The collider, the art and the turning angle all derive from this radius, so changing it keeps
// the roller rolling without slipping.
constexpr float kRollerRadius = 1.0f;

void dress(GameObject& o, const char* tag, int layer) {
    o.setTag(tag);
    o.setLayer(layer);
}

void addArt(GameObject& o, const char* art, Vec2 size) {
    o.addComponent<engine::SpriteRenderer>(art, size).sortingOrder = kHazardSortingOrder;
}

// A trigger reports contacts but blocks nothing; with `trigger` false the shape is solid.
engine::CircleCollider2D& addCircle(GameObject& o, float radius, bool trigger) {
    auto& c = o.addComponent<engine::CircleCollider2D>();
    c.radius = radius;
    c.setTrigger(trigger);
    return c;
}

engine::BoxCollider2D& addBox(GameObject& o, Vec2 size, bool trigger) {
    auto& c = o.addComponent<engine::BoxCollider2D>();
    c.size = size;
    c.setTrigger(trigger);
    return c;
}

engine::Rigidbody2D& addBody(GameObject& o, engine::BodyType type) {
    auto& body = o.addComponent<engine::Rigidbody2D>();
    body.setBodyType(type);
    return body;
}

// The effect is optional: an empty part adds nothing.
void addPart(GameObject& o, const PrefabPart& part) {
    if (part) {
        part(o);
    }
}

// The clip comes back without tracks; callers add them before handing it to a controller.
std::shared_ptr<AnimationClip> clip(std::string name, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    return c;
}

// A slow squash and stretch, so a waiting creature looks alive. Scale only:
// a creature may be moved by the magnet, which a position track would undo.
std::shared_ptr<AnimationClip> breathingClip() {
    auto c = clip("Breathe", 1.2f, true);
    // The first and last keys are equal, so the loop closes without a jump.
    c->addTrack("", AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.6f, 1.08f}, {1.2f, 1.0f}}, true);
    return c;
}

// Idle until `trigger` is fired, then `fired` once.
AnimatorControllerRef idleThenOnTrigger(engine::AnimationClipRef idle, const char* trigger,
                                        const char* firedState, engine::AnimationClipRef fired) {
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("Idle", std::move(idle));
    controller->addState(firedState, std::move(fired));
    // No transition leads back to Idle, so firing is final. The cannon, which must fire again and
    // again, has its own controller for that reason.
    controller->addAnyStateTransition(firedState, {AnimatorCondition::trigger(trigger)});
    return controller;
}

AnimatorControllerRef cannonController() {
    // The barrel kicks back and swells for a moment, then waits again.
    auto fire = clip("Fire", 0.3f, false);
    // The kick takes 0.1 s and the return 0.2 s; the swelling below uses the same key times, so
    // both peak together.
    fire->addTrack("", AnimatedProperty::PositionX, {{0.0f, 0.0f}, {0.1f, 0.3f}, {0.3f, 0.0f}},
                   true);
    fire->addTrack("", AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.1f, 1.2f}, {0.3f, 1.0f}}, true);
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("Idle");
    controller->addState("Fire", fire);
    // The trigger is answered from Idle only, so a new shot does not cut a running recoil short.
    controller->addTransition("Idle", "Fire", {AnimatorCondition::trigger("run")});
    // With no condition to wait for, Fire goes back to Idle once its clip has played through.
    controller->addTransition("Fire", "Idle", {}, 1.0f);
    return controller;
}

// The creature swells and shrinks to nothing in the half second before it goes.
engine::AnimationClipRef burstClip() {
    auto c = clip("Puk", Enemy::kBurstTime, false);
    // The last key and the clip's length both come from Enemy::kBurstTime, so the size reaches 0
    // just as the clip ends. The burst time must stay above 0.15 s, or the keys are out of order.
    const std::vector<Keyframe> keys{{0.0f, 1.0f}, {0.15f, 1.4f}, {Enemy::kBurstTime, 0.0f}};
    c->addTrack("", AnimatedProperty::ScaleX, keys, true);
    c->addTrack("", AnimatedProperty::ScaleY, keys, true);
    return c;
}

// Shared body of the creatures: a trigger circle of radius 0.6 that matches the half width of the
// 1.2 unit art. Animators and behaviour differ, so the callers add them afterwards.
void buildCreature(GameObject& o, const char* tag, const char* art, int onLayer,
                   const PrefabPart& effect) {
    dress(o, tag, onLayer);
    addCircle(o, 0.6f, true);
    addArt(o, art, {1.2f, 1.2f});
    addPart(o, effect);
}

void buildBlast(GameObject& o, const PrefabPart& effect) {
    dress(o, "BombaRetazEnemy", layer::kHazard);
    // The circle matches the 3 unit art and reaches more than twice as far as the 0.7 circle of
    // the bomb that sets it off.
    addCircle(o, 1.5f, true);
    addArt(o, "bombChainEnemy", {3.0f, 3.0f});
    addPart(o, effect);
}

void buildPlatform(GameObject& o, const char* tag, const char* art, Vec2 size, Vec2 travel,
                   float period) {
    // The Ground layer is what the character's ground probes look at, so the platform counts as
    // something to stand on.
    dress(o, tag, layer::kGround);
    // Kinematic: the animation moves it and the physics carries what stands on it.
    addBody(o, engine::BodyType::Kinematic);
    addBox(o, size, false);
    addArt(o, art, size);
    auto move = clip("Move", period, true);
    // Out in one half of the period and back in the other: a travel of {4, 0} over 3 s is 4 units
    // away at 1.5 s and home again at 3 s, where the loop restarts without a jump.
    const float half = period * 0.5f;
    move->addTrack("", AnimatedProperty::PositionX,
                   {{0.0f, 0.0f}, {half, travel.x}, {period, 0.0f}}, true);
    move->addTrack("", AnimatedProperty::PositionY,
                   {{0.0f, 0.0f}, {half, travel.y}, {period, 0.0f}}, true);
    auto& anim = o.addComponent<engine::Animator>(AnimatorController::single(move, "Move"));
    // Still until the player's contact switches the animation on.
    anim.setEnabled(false);
}

}  // namespace

// A ball with no behaviour component: it gets a body but no speed here, so whoever launches it
// must set it moving.
PrefabRef hviezdicaPrefab() {
    return engine::makePrefab("Hviezdica", [](GameObject& o) {
        // Spiky: the shield does not help against it.
        dress(o, "EnemyTeren", layer::kHazard);
        auto& body = addBody(o, engine::BodyType::Dynamic);
        // Flies level at the player instead of dropping in front of the cannon.
        body.setGravityScale(0.0f);
        body.setMass(1.0f);
        // A trigger passes through the level and the cannon it leaves.
        addCircle(o, 0.5f, true);
        addArt(o, "cannonball", {1.0f, 1.0f});
    });
}

PrefabRef deloPrefab(PrefabRef projectile) {
    AnimatorControllerRef controller = cannonController();
    return engine::makePrefab("Delo", [projectile, controller](GameObject& o) {
        o.setLayer(layer::kHazard);
        addArt(o, "cannon", {2.0f, 1.5f});
        o.addComponent<engine::Animator>(controller);
        // The cannon gets no collider of its own here; the projectile prefab is handed to its
        // component, which needs it to have something to fire.
        o.addComponent<Delo>().Hviezdica = projectile;
    });
}

PrefabRef kamenPrefab(int distance) {
    return engine::makePrefab("Kamen", [distance](GameObject& o) {
        dress(o, "EnemyTeren", layer::kHazard);
        // A kinematic body ignores gravity, so the stone hangs where it is placed until something
        // changes that.
        addBody(o, engine::BodyType::Kinematic).setMass(5.0f);
        // First the deadly trigger (the one a contact switches off), then the
        // solid shape it lands with.
        addCircle(o, 1.1f, true);
        // A tenth of a unit smaller than the trigger, so a contact meets the deadly circle before
        // the solid one. Swapping the two calls would change which collider is found first.
        addCircle(o, 1.0f, false);
        addArt(o, "stone", {2.0f, 2.0f});
        o.addComponent<Kamen>().distance = distance;
    });
}

PrefabRef valecPrefab(float rollDistance, float rollSeconds) {
    // The length is also the time of the last key in both tracks, so `rollSeconds` must be above 0
    // to keep their two keys apart.
    auto roll = clip("Roll", rollSeconds, false);
    roll->addTrack("", AnimatedProperty::PositionX, {{0.0f, 0.0f}, {rollSeconds, -rollDistance}},
                   true);
    // Rolling to the left turns it anticlockwise, one turn per circumference.
    const float turned = rollDistance / kRollerRadius * engine::kRadToDeg;
    // At radius 1 a distance of 6.28 gives about 360 degrees, one full turn. Ending at the same
    // time as the position track keeps turning and travel in step.
    roll->addTrack("", AnimatedProperty::Rotation, {{0.0f, 0.0f}, {rollSeconds, turned}}, true);
    AnimatorControllerRef controller = AnimatorController::single(roll, "Roll");
    return engine::makePrefab("Valec", [controller](GameObject& o) {
        dress(o, "Valec", layer::kHazard);
        addCircle(o, kRollerRadius, true);
        addArt(o, "roller", {2.0f * kRollerRadius, 2.0f * kRollerRadius});
        o.addComponent<engine::Animator>(controller);
        o.addComponent<Valec>();
    });
}

PrefabRef pavukPrefab() {
    return engine::makePrefab("Pavuk", [](GameObject& o) {
        // Hangs where a jump would meet it; spiky, so no stomping it.
        dress(o, "EnemyTeren", layer::kEnemy);
        addCircle(o, 0.8f, true);
        addArt(o, "spider", {1.6f, 1.6f});
        // No body or animator is added, so any movement has to come from this component.
        o.addComponent<PavukFollow>();
    });
}

PrefabRef enemyPrefab(const PrefabPart& effect, int onLayer) {
    // The trigger and the burst state are both called "Puk"; code that bursts the creature must
    // fire exactly that name.
    auto controller = idleThenOnTrigger(breathingClip(), "Puk", "Puk", burstClip());
    return engine::makePrefab("Enemy", [effect, onLayer, controller](GameObject& o) {
        buildCreature(o, "Enemy", "enemy", onLayer, effect);
        o.addComponent<engine::Animator>(controller);
        o.addComponent<Enemy>();
    });
}

// Like the plain enemy in size and breathing, but with no burst state and no Enemy component. Its
// tag marks it as spiky.
PrefabRef enemyTerenPrefab(const PrefabPart& effect, int onLayer) {
    AnimatorControllerRef controller = AnimatorController::single(breathingClip(), "Idle");
    return engine::makePrefab("EnemyTeren", [effect, onLayer, controller](GameObject& o) {
        buildCreature(o, "EnemyTeren", "enemyTeren", onLayer, effect);
        o.addComponent<engine::Animator>(controller);
    });
}

PrefabRef muchaPrefab(const PrefabPart& effect, int onLayer) {
    auto flap = clip("Flap", 0.2f, true);
    // Five beats a second. Only the scale is animated, which leaves the position free for
    // MuchaFollow.
    flap->addTrack("", AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.1f, 0.85f}, {0.2f, 1.0f}}, true);
    auto controller = idleThenOnTrigger(flap, "Puk", "Puk", burstClip());
    return engine::makePrefab("Mucha", [effect, onLayer, controller](GameObject& o) {
        // Tagged "Enemy" and given the same burst and Enemy component, so it can be beaten like
        // the creature on the ground.
        buildCreature(o, "Enemy", "fly", onLayer, effect);
        o.addComponent<engine::Animator>(controller);
        o.addComponent<Enemy>();
        o.addComponent<MuchaFollow>();
    });
}

PrefabRef bombaRetazEnemyPrefab(const PrefabPart& effect) {
    // The name matters: the explosion clip of bombaRetazPrefab finds the blast among its children
    // by the path "BombaRetazEnemy".
    return engine::makePrefab("BombaRetazEnemy",
                              [effect](GameObject& o) { buildBlast(o, effect); });
}

PrefabRef bombaRetazPrefab(const PrefabPart& effect) {
    // A short fuse while the bomb swells, then the bomb is gone and its blast
    // shows for a moment. Both are children, so the blast keeps its size.
    constexpr float kFuse = 0.2f;
    // The blast is shown from 0.2 s to 0.6 s, so its circle is active for 0.4 s.
    constexpr float kBlastEnd = 0.6f;
    auto explode = clip("Explode", kBlastEnd, false);
    // The path "Bomb" must match the name given to the child in the builder below, or the track
    // moves nothing.
    explode->addTrack("Bomb", AnimatedProperty::ScaleX, {{0.0f, 1.0f}, {kFuse, 1.3f}}, true);
    explode->addTrack("Bomb", AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {kFuse, 1.3f}}, true);
    // Bomb and blast swap at the same key time, so there is neither a gap nor an overlap between
    // them.
    explode->addTrack("Bomb", AnimatedProperty::Active, {{0.0f, 1.0f}, {kFuse, 0.0f}});
    explode->addTrack("BombaRetazEnemy", AnimatedProperty::Active,
                      {{0.0f, 0.0f}, {kFuse, 1.0f}, {kBlastEnd, 0.0f}});
    // The idle state has no clip, so a waiting bomb simply keeps what the builder set.
    auto controller = idleThenOnTrigger(nullptr, "Active", "Explode", explode);
    PrefabRef blast = bombaRetazEnemyPrefab(effect);
    return engine::makePrefab("BombaRetaz", [controller, blast](GameObject& o) {
        dress(o, "BombaRetaz", layer::kHazard);
        // The touch circle and the animator sit on the root, which the clip does not switch off;
        // the explosion can therefore run on after the bomb child is hidden.
        addCircle(o, 0.7f, true);
        addArt(o.scene().createObject("Bomb", &o), "bombChain", {1.4f, 1.4f});
        // Hidden from the start, because no idle clip does it; otherwise the blast's circle would
        // be active before the bomb is touched.
        o.scene().instantiateAsChild(*blast, o).setActive(false);
        o.addComponent<engine::Animator>(controller);
    });
}

// Has no animation or behaviour component, so what a touch does rests on the tag and on the effect
// part.
PrefabRef bombaMalaPrefab(const PrefabPart& effect) {
    return engine::makePrefab("BombaMala", [effect](GameObject& o) {
        dress(o, "BombaMala", layer::kHazard);
        addCircle(o, 0.6f, true);
        addArt(o, "bombSmall", {1.2f, 1.2f});
        addPart(o, effect);
    });
}

PrefabRef laserPrefab(Vec2 size) {
    return engine::makePrefab("Laser", [size](GameObject& o) {
        dress(o, "Laser", layer::kHazard);
        // Box and art share one size, so the beam touches exactly where it is drawn.
        addBox(o, size, true);
        addArt(o, "laser", size);
    });
}

PrefabRef hviezdicaPohyblivaPrefab() {
    auto spin = clip("Spin", 2.0f, true);
    // 360 degrees looks the same as 0, so the endless turn shows no seam.
    spin->addTrack("", AnimatedProperty::Rotation, {{0.0f, 0.0f}, {2.0f, 360.0f}}, true);
    // Touched, it shoots up spinning and dwindles away.
    auto away = clip("FlyAway", 0.8f, false);
    away->addTrack("", AnimatedProperty::PositionY, {{0.0f, 0.0f}, {0.8f, 8.0f}}, true);
    // Two turns in 0.8 s, five times the idle speed. All tracks of this clip end together, so the
    // star has shrunk to nothing as it reaches the top of its 8 unit climb.
    away->addTrack("", AnimatedProperty::Rotation, {{0.0f, 0.0f}, {0.8f, 720.0f}}, true);
    const std::vector<Keyframe> dwindle{{0.0f, 1.0f}, {0.8f, 0.0f}};
    away->addTrack("", AnimatedProperty::ScaleX, dwindle, true);
    away->addTrack("", AnimatedProperty::ScaleY, dwindle, true);
    auto controller = idleThenOnTrigger(spin, "Active", "FlyAway", away);
    return engine::makePrefab("HviezdicaPohybliva", [controller](GameObject& o) {
        dress(o, "HviezdicaPohybliva", layer::kHazard);
        addCircle(o, 0.6f, true);
        addArt(o, "movingStar", {1.2f, 1.2f});
        o.addComponent<engine::Animator>(controller);
    });
}

PrefabRef platformPrefab(Vec2 size, Vec2 travel, float period) {
    return engine::makePrefab("Platform", [size, travel, period](GameObject& o) {
        buildPlatform(o, "Platform", "platform", size, travel, period);
    });
}

// The same moving platform with a second box around it. The extra 0.2 in width and height puts the
// trigger 0.1 beyond the solid box on each side.
PrefabRef platform2Prefab(Vec2 size, Vec2 travel, float period) {
    return engine::makePrefab("Platform2", [size, travel, period](GameObject& o) {
        buildPlatform(o, "Platform2", "platform2", size, travel, period);
        // A little larger than the solid box, so the player meets it on the way in.
        addBox(o, {size.x + 0.2f, size.y + 0.2f}, true);
    });
}

PrefabRef restartCratePrefab() {
    return engine::makePrefab("RestartCrate", [](GameObject& o) {
        // A dynamic body with a solid box, so the crate falls and comes to rest on other solid
        // shapes. It sets no tag or layer.
        addBody(o, engine::BodyType::Dynamic).setMass(2.0f);
        addBox(o, {1.5f, 1.5f}, false);
        addArt(o, "ground", {1.5f, 1.5f});
        o.addComponent<RestartGame>();
    });
}

PrefabRef hintZonePrefab(HintType hint, Vec2 size) {
    return engine::makePrefab("HintZone", [hint, size](GameObject& o) {
        o.setLayer(layer::kZone);
        // A trigger, so the player passes through the zone instead of being stopped by it.
        addBox(o, size, true);
        // The art is added even though zones are normally invisible; the art's options decide
        // whether an outline is drawn.
        addArt(o, "hintZone", size);
        o.addComponent<ShowHintPanel>().MyHintType = hint;
    });
}

PrefabRef groundPrefab(Vec2 size, std::string art) {
    // The art name is moved into the builder, which runs after this call has returned and so must
    // own its copy.
    return engine::makePrefab("Ground", [size, art = std::move(art)](GameObject& o) {
        dress(o, "Ground", layer::kGround);
        addBox(o, size, false);
        // Added directly instead of through addArt, so the ground does not get the hazards'
        // sorting order and they draw above it.
        o.addComponent<engine::SpriteRenderer>(art, size);
    });
}

}  // namespace velmora
