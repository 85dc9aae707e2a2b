/*
 * Assembles the player's object in code, in one pass. buildPlayer sets the tag and layer, adds
 * drawing, physics, sound and script components, and ends with the named children that carry
 * probes, particles, auras and the magnet area. The layer has to come first, because addChild
 * copies it from the player at that moment. The animation controller is built once and shared,
 * while the sizes and offsets of body, figure, trail, probes and auras follow from the collider
 * radius. makePlayerPrefab wraps the same work so that it can be run later.
 */
#include "scenes/player_prefab.hpp"

#include <memory>

#include "art/game_art.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/scene.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/render/color.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/trail_renderer.hpp"
#include "player/audio_manager.hpp"
#include "player/collect_manager.hpp"
#include "player/effect_manager.hpp"
#include "player/magnet_area.hpp"
#include "player/player_script.hpp"
#include "player/player_script_control.hpp"
#include "scenes/game_layers.hpp"
#include "scenes/pickup_prefabs.hpp"
#include "sound/sound_bank.hpp"

namespace velmora {

namespace {

using engine::AnimatorCondition;

// The character's states, chosen by the parameters the controller writes:
// running, rising, falling, sliding and the two deaths. The states pose
// nothing themselves; the drawing code shows the state.
engine::AnimatorControllerRef playerController() {
    // The lambda runs on the first call only. Later players get the same controller, so a change
    // to its states or transitions would reach all of them.
    static const engine::AnimatorControllerRef controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->addState("Run").addState("Jump").addState("Fall").addState("Slide");
        c->addState("Dead").addState("DeadBlesk");
        // Both deaths can begin from any state, so the other states need no transition of their
        // own to them. No transition names a death as its starting point, so running, jumping or
        // landing conditions cannot bring the character out of one.
        c->addAnyStateTransition("DeadBlesk", {AnimatorCondition::trigger("dead_blesk")});
        c->addAnyStateTransition("Dead", {AnimatorCondition::boolIs("dead", true)});
        c->addTransition("Run", "Slide", {AnimatorCondition::boolIs("slide", true)});
        c->addTransition("Slide", "Run", {AnimatorCondition::boolIs("slide", false)});
        for (const char* ground : {"Run", "Slide"}) {
            // Both tests are strict: off the ground with vSpeed exactly 0 neither applies, and the
            // state stays Run or Slide until the speed takes a sign. Walking off a ledge thus
            // gives Fall once vSpeed drops below 0, without passing through Jump.
            c->addTransition(ground, "Jump",
                             {AnimatorCondition::boolIs("ground", false),
                              AnimatorCondition::greater("vSpeed", 0.0f)});
            c->addTransition(ground, "Fall",
                             {AnimatorCondition::boolIs("ground", false),
                              AnimatorCondition::less("vSpeed", 0.0f)});
        }
        // In the air the sign of vSpeed alone swaps the two, so an air jump made while falling
        // goes from Fall back to Jump without touching the ground.
        c->addTransition("Jump", "Fall", {AnimatorCondition::less("vSpeed", 0.0f)});
        c->addTransition("Fall", "Jump", {AnimatorCondition::greater("vSpeed", 0.0f)});
        // Landing leads to Run even when "slide" is still true; the transition from Run to Slide
        // then takes over.
        for (const char* air : {"Jump", "Fall"}) {
            c->addTransition(air, "Run", {AnimatorCondition::boolIs("ground", true)});
        }
        c->setEntryState("Run");
        return c;
    }();
    return controller;
}

// The layer is copied once, here: changing the parent's layer afterwards does not reach the child
// through this function. The position is local, so the child moves with its parent.
engine::GameObject& addChild(engine::GameObject& parent, const char* name, engine::Vec3 at) {
    engine::GameObject& child = parent.scene().createObject(name, &parent);
    child.setLayer(parent.layer());
    child.transform().setLocalPosition(at);
    return child;
}

// Round the whole figure, which stands taller than the circle.
void addAura(engine::GameObject& player, const char* name, const char* art, float radius) {
    // For a radius of 0.5 the centre lies 0.15 above the body's and the picture is 1.8 on a side,
    // reaching from 0.75 below the body's centre to 1.05 above it. Order 11 draws it over the
    // figure's 10.
    engine::GameObject& aura = addChild(player, name, {0.0f, 0.3f * radius, 0.0f});
    auto& sprite = aura.addComponent<engine::SpriteRenderer>(art);
    sprite.size = {radius * 3.6f, radius * 3.6f};
    sprite.sortingOrder = 11;
}

void addParticles(engine::GameObject& player, const char* name, engine::Vec3 at, const char* kind,
                  engine::Color color) {
    engine::GameObject& child = addChild(player, name, at);
    auto& particles = child.addComponent<engine::ParticleSystem>(kind, color);
    particles.lifetime = 0.4f;
    particles.size = 0.15f;
}

// Each clip is looked up once, while the player is built, and goes into the AudioManager field of
// the same name. A new sound needs both a field there and a line here.
void addSounds(engine::GameObject& player) {
    // The winner and failed jingles are the source's main clip: the tune
    // steps back (about 10 dB) while one plays, so it stands clear in any world.
    player.addComponent<engine::AudioSource>().musicUnder = 0.3f;
    auto& audio = player.addComponent<AudioManager>();
    audio.Coin = SoundBank::get("Coin");
    audio.Magnet = SoundBank::get("Magnet");
    audio.Shield = SoundBank::get("Shield");
    audio.Slide = SoundBank::get("Slide");
    audio.Jump = SoundBank::get("Jump");
    audio.Winner = SoundBank::get("Winner");
    audio.Failed = SoundBank::get("Failed");
    audio.Explosion = SoundBank::get("Explosion");
    audio.Contact = SoundBank::get("Contact");
    audio.Spring = SoundBank::get("Spring");
}

}  // namespace

void buildPlayer(engine::GameObject& player, const PlayerSettings& settings) {
    const float r = settings.colliderRadius;
    player.setTag("Player");
    player.setLayer(layer::kPlayer);

    // The figure stands on the circle's bottom and reaches well above it: it
    // is drawn larger than the body the physics moves.
    auto& sprite = player.addComponent<engine::SpriteRenderer>("player");
    // The ghost's figure is sized by this same product, so a change here must be made there too or
    // the two will differ in size.
    sprite.size = {kPlayerArtPerRadius * r, kPlayerArtPerRadius * r};
    sprite.sortingOrder = 10;

    auto& body = player.addComponent<engine::Rigidbody2D>();
    body.setBodyType(engine::BodyType::Dynamic);
    // Without this, friction could turn the circle, above all with the dead material's friction of
    // 1, and the children would turn with it: the ground probe would no longer be at the bottom.
    body.freezeRotation = true;
    body.setMass(settings.mass);
    body.setGravityScale(settings.gravityScale);

    auto& circle = player.addComponent<engine::CircleCollider2D>();
    circle.radius = r;
    circle.setSharedMaterial(settings.material);

    player.addComponent<engine::Animator>(playerController());

    auto& trail = player.addComponent<engine::TrailRenderer>();
    // Half as wide as the body: 0.5 for the default circle, which is 1 across.
    trail.width = r;
    trail.color = engine::Color{1.0f, 0.85f, 0.3f, 0.8f};

    addSounds(player);
    player.addComponent<EffectManager>().EffectHitGround = effectHitGroundPrefab();

    // The scripts are added before the children exist, so their constructors cannot look up
    // GroundCheck or the other names.
    auto& character = player.addComponent<PlayerScript>();
    // A mask of layers, not a layer number, hence the conversion by bit().
    character.WhatIsGround = engine::Layers::bit(layer::kGround);
    character.JumpForce = settings.JumpForce;
    character.MaxSpeed = settings.MaxSpeed;
    character.DeadMaterial = settings.DeadMaterial;

    player.addComponent<CollectManager>();
    player.addComponent<PlayerScriptControl>();

    // The probes sit where the circle meets the ground and the ceiling.
    addChild(player, kGroundCheck, {0.0f, -r, 0.0f});
    addChild(player, kCeilingCheck, {0.0f, r, 0.0f});
    addParticles(player, kFloorParticles, {0.0f, -r, 0.0f}, "dust",
                 engine::Color{0.8f, 0.7f, 0.5f, 1.0f});
    addParticles(player, kDyingParticles, {}, "sparks", engine::Color{1.0f, 0.4f, 0.2f, 1.0f});
    addAura(player, kMagnetSystem, "magnetAura", r);
    addAura(player, kShieldSystem, "shieldAura", r);

    addChild(player, kMagnetAreaChild, {}).addComponent<MagnetArea>().MagnetRange =
        settings.MagnetRange;
}

engine::PrefabRef makePlayerPrefab(const PlayerSettings& settings) {
    // The settings are captured by value because the builder runs after this call has returned. A
    // reference would dangle, most plainly for the default argument, which is a temporary.
    return engine::makePrefab(
        "Player", [settings](engine::GameObject& player) { buildPlayer(player, settings); });
}

}  // namespace velmora
