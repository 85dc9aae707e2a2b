// The player's object, assembled in one place: the body, the circle, the
// animation controller, the trail, the sound source, the character's
// components and the named children they look for. The magnet area is a
// child at the character's centre, so it goes wherever the character goes.
#pragma once

#include "platform/engine/game_object.hpp"
#include "platform/engine/layers.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/physics/physics_material_2d.hpp"

namespace velmora {

// The values a level may tune. The defaults, with the default gravity
// (0, -9.81): a run at 8 units per second and a jump of about 3.5 units
// (v0 = JumpForce / mass x 0.02 = 8.3 units per second), the air jump as high
// again. The mass of 2.5 keeps the launches of the springs and stomps (whose
// forces are fixed) in proportion to the jump: a stomp rises about 13 units.
struct PlayerSettings {
    float JumpForce = 1040.0f;
    float MaxSpeed = 8.0f;
    float mass = 2.5f;
    float gravityScale = 1.0f;
    float colliderRadius = 0.5f;
    float MagnetRange = 30.0f;
    // Without friction the character neither brakes on the ground nor sticks to walls.
    engine::PhysicsMaterialRef material = engine::makePhysicsMaterial("Player", 0.0f, 0.0f);
    // Put on at death: the body stops where it lands.
    engine::PhysicsMaterialRef DeadMaterial = engine::makePhysicsMaterial("PlayerDead", 1.0f, 0.1f);
};

// Child names the character's components look for.
inline constexpr const char* kGroundCheck = "GroundCheck";
inline constexpr const char* kCeilingCheck = "CeilingCheck";
inline constexpr const char* kFloorParticles = "Podlaha_ParticleSystem";
inline constexpr const char* kDyingParticles = "Dying_ParticleSystem";
inline constexpr const char* kMagnetSystem = "MagnetSystem";
inline constexpr const char* kShieldSystem = "ShieldSystem";
inline constexpr const char* kMagnetAreaChild = "MagnetArea";

// Builds the player on `player` (an empty object named "Player").
void buildPlayer(engine::GameObject& player, const PlayerSettings& settings = {});
engine::PrefabRef makePlayerPrefab(const PlayerSettings& settings = {});

}  // namespace velmora
