/*
 * Describes pickups, springs, the finish and burst effects as prefabs whose build functions add
 * the parts to a new object. Most prefabs are function statics, made on first use and shared by
 * later callers, so a pickup's burst and the object pool refer to the same star effect. The pool
 * prefab is the exception and is made anew per call, because its size is a parameter. Springs take
 * their tag and art from one table, which also answers springTag.
 */
#include "scenes/pickup_prefabs.hpp"

#include <memory>
#include <string>

#include "platform/anim/animation_clip.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "player/effect_script.hpp"
#include "player/object_pool.hpp"
#include "scenes/game_layers.hpp"

namespace velmora {

namespace {

// Both pointers refer to string literals, which is why springTag can return a view that stays
// valid.
struct SpringLook {
    const char* tag;
    const char* art;
};

SpringLook springLook(SpringKind kind) {
    switch (kind) {
        case SpringKind::Spring:
            return {"Spring", "spring"};
        case SpringKind::SpringRight:
            return {"SpringRight", "springRight"};
        case SpringKind::SpringUp:
            return {"SpringUp", "springUp"};
        case SpringKind::SpringUp2:
            return {"SpringUp2", "springUp2"};
        case SpringKind::SpringDown:
            return {"SpringDown", "springDown"};
        case SpringKind::SpringBack:
            return {"SpringBack", "springBack"};
    }
    // Reached only by a value outside the enum. Leaving `default` out of the switch lets a
    // compiler warn when a new kind has no case.
    return {"Spring", "spring"};
}

// A round trigger with its art and a burst: what the player picks up.
void buildPickup(engine::GameObject& obj, const char* tag, int layer, const char* art) {
    obj.setTag(tag);
    obj.setLayer(layer);
    auto& sprite = obj.addComponent<engine::SpriteRenderer>(art);
    // The art is as wide as the trigger circle: a radius of 0.5 gives a 1 by 1 sprite.
    sprite.size = {2.0f * kPickupRadius, 2.0f * kPickupRadius};
    auto& circle = obj.addComponent<engine::CircleCollider2D>();
    circle.radius = kPickupRadius;
    circle.setTrigger(true);
    addBurst(obj);
}

// The coil (child "Body") squashes and springs back each time "Jump" fires.
engine::AnimatorControllerRef springController() {
    // One controller is built on the first call and shared by the springs.
    static const engine::AnimatorControllerRef controller = [] {
        auto squash = std::make_shared<engine::AnimationClip>();
        squash->name = "SpringSquash";
        squash->length = 0.3f;
        // The height drops to 0.4 within 0.08 seconds and is back at 1 when the clip ends at 0.3,
        // so the coil returns to Idle at full size. The track finds its target by the name "Body",
        // which buildSpring must give the child.
        squash->addTrack("Body", engine::AnimatedProperty::ScaleY,
                         {{0.0f, 1.0f}, {0.08f, 0.4f}, {0.3f, 1.0f}});
        auto c = std::make_shared<engine::AnimatorController>();
        c->addState("Idle").addState("Squash", squash);
        c->addAnyStateTransition("Squash", {engine::AnimatorCondition::trigger("Jump")}, true);
        // The way back has no condition, so nothing needs to fire for it.
        c->addTransition("Squash", "Idle", {}, 1.0f);
        c->setEntryState("Idle");
        return c;
    }();
    return controller;
}

void buildSpring(engine::GameObject& obj, SpringKind kind) {
    SpringLook look = springLook(kind);
    obj.setTag(look.tag);
    obj.setLayer(layer::kDefault);
    const engine::Vec2 size{1.2f, kSpringHeight};
    auto& box = obj.addComponent<engine::BoxCollider2D>();
    box.size = size;
    // With the origin at the top of the coil, the box is centred at -0.3 and covers y -0.6 to 0.
    box.offset = {0.0f, -kSpringHeight * 0.5f};
    box.setTrigger(true);
    obj.addComponent<engine::Animator>(springController());
    // The art sits on a child so that the squash scales it alone; the trigger box on the parent
    // keeps its size.
    engine::GameObject& coil = obj.scene().createObject("Body", &obj);
    coil.setLayer(obj.layer());
    coil.transform().setLocalPosition({0.0f, -kSpringHeight * 0.5f, 0.0f});
    coil.addComponent<engine::SpriteRenderer>(look.art).size = size;
}

void buildEffect(engine::GameObject& obj, const char* kind, const char* art, int burst) {
    obj.setLayer(layer::kEffect);
    auto& particles = obj.addComponent<engine::ParticleSystem>(kind);
    // No steady stream: the particles come from the burst count alone.
    particles.rate = 0;
    particles.burst = burst;
    particles.lifetime = 0.5f;
    particles.speed = 3.0f;
    obj.addComponent<engine::SpriteRenderer>(art);
}

}  // namespace

std::string_view springTag(SpringKind kind) {
    return springLook(kind).tag;
}

const engine::PrefabRef& candyPrefab() {
    static const engine::PrefabRef prefab = engine::makePrefab(
        "Candy", [](engine::GameObject& o) { buildPickup(o, "Point", layer::kPoint, "candy"); });
    return prefab;
}

const engine::PrefabRef& magnetPickupPrefab() {
    static const engine::PrefabRef prefab = engine::makePrefab("Magnet", [](engine::GameObject& o) {
        buildPickup(o, "Magnet", layer::kDefault, "magnet");
    });
    return prefab;
}

const engine::PrefabRef& shieldPickupPrefab() {
    static const engine::PrefabRef prefab = engine::makePrefab("Shield", [](engine::GameObject& o) {
        buildPickup(o, "Shield", layer::kDefault, "shield");
    });
    return prefab;
}

// The array is filled in the order of kSpringKinds but read by the enum's value, so both must list
// the kinds in the same order: SpringUp is 2 and has to be kSpringKinds[2]. `kind` must be one of
// the listed values, as it is used directly as the index.
const engine::PrefabRef& springPrefab(SpringKind kind) {
    static const std::array<engine::PrefabRef, kSpringKinds.size()> prefabs = [] {
        std::array<engine::PrefabRef, kSpringKinds.size()> all;
        for (std::size_t i = 0; i < kSpringKinds.size(); ++i) {
            SpringKind k = kSpringKinds[i];
            // `k` is captured by value, as the build function outlives the loop.
            all[i] = engine::makePrefab(springLook(k).tag,
                                        [k](engine::GameObject& o) { buildSpring(o, k); });
        }
        return all;
    }();
    return prefabs[static_cast<std::size_t>(kind)];
}

const engine::PrefabRef& finishPrefab() {
    static const engine::PrefabRef prefab = engine::makePrefab("Finish", [](engine::GameObject& o) {
        o.setTag("Finish");
        auto& box = o.addComponent<engine::BoxCollider2D>();
        // The trigger reaches 30 above and below the origin, while the art shows just the middle
        // 6.
        box.size = {1.0f, 60.0f};
        box.setTrigger(true);
        o.addComponent<engine::SpriteRenderer>("finish").size = {1.0f, 6.0f};
    });
    return prefab;
}

const engine::PrefabRef& effectStarsPrefab() {
    static const engine::PrefabRef prefab = engine::makePrefab(
        "EffectStars", [](engine::GameObject& o) { buildEffect(o, "stars", "effectStars", 12); });
    return prefab;
}

void addBurst(engine::GameObject& object) {
    object.addComponent<EffectScript>().EffectTemplate = effectStarsPrefab();
}

const engine::PrefabRef& effectHitGroundPrefab() {
    static const engine::PrefabRef prefab = engine::makePrefab(
        "EffectHitGround",
        [](engine::GameObject& o) { buildEffect(o, "dust", "effectHitGround", 8); });
    return prefab;
}

// Templates and bufferAmount are matched by position, so a further effect needs an entry in both.
// The landing dust is not pooled here.
engine::PrefabRef makeObjectPoolPrefab(int effectStarsCopies) {
    return engine::makePrefab("EffectPool", [effectStarsCopies](engine::GameObject& o) {
        auto& pool = o.addComponent<ObjectPool>();
        pool.Templates = {effectStarsPrefab()};
        pool.bufferAmount = {effectStarsCopies};
    });
}

}  // namespace velmora
