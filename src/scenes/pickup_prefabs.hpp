// The level's pickups, springs, finish line and the effects they show,
// assembled in one place each: candies, the magnet and shield power-ups, the
// six springs, the finish, the burst and landing effects, and the object
// pool that serves the bursts.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/game_object.hpp"
#include "platform/engine/prefab.hpp"

namespace velmora {

enum class SpringKind { Spring, SpringRight, SpringUp, SpringUp2, SpringDown, SpringBack };

inline constexpr std::array<SpringKind, 6> kSpringKinds = {
    SpringKind::Spring,    SpringKind::SpringRight, SpringKind::SpringUp,
    SpringKind::SpringUp2, SpringKind::SpringDown,  SpringKind::SpringBack};

// "Spring", "SpringRight", ... : the tag the player's contacts act on.
std::string_view springTag(SpringKind kind);

// Tag "Point" on the layer "Point": the magnet finds it there. Its trigger
// circle has this radius; magnets and power-ups share it.
inline constexpr float kPickupRadius = 0.5f;
const engine::PrefabRef& candyPrefab();
const engine::PrefabRef& magnetPickupPrefab();
const engine::PrefabRef& shieldPickupPrefab();
// A spring's origin is the top of its coil, kSpringHeight above what it
// stands on: a launch starts the player there, clear of the ground.
inline constexpr float kSpringHeight = 0.6f;
// Squashes on the trigger "Jump".
const engine::PrefabRef& springPrefab(SpringKind kind);
// A tall gate: the player cannot jump over it.
const engine::PrefabRef& finishPrefab();

// "EffectStars", the burst of pickups and creatures, served by the pool.
const engine::PrefabRef& effectStarsPrefab();
// Makes `object` burst into "EffectStars" when the player takes it: the part
// a level adds to its creatures and bombs.
void addBurst(engine::GameObject& object);
// "EffectHitGround", the landing dust.
const engine::PrefabRef& effectHitGroundPrefab();

inline constexpr int kEffectStarsCopies = 20;
// The level's pool of burst effects.
engine::PrefabRef makeObjectPoolPrefab(int effectStarsCopies = kEffectStarsCopies);

}  // namespace velmora
