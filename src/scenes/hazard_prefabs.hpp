// The templates of the level's hazards, creatures and zones, one place each.
// Contact effects come from the tags ("Enemy" can be stomped, "EnemyTeren"
// and "Valec" kill even through the shield, ...); the components of the
// level world decide when the objects move or animate.
#pragma once

#include <functional>
#include <string>

#include "core/hint_type.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/prefab.hpp"
#include "scenes/game_layers.hpp"

namespace velmora {

// Adds a part that lives elsewhere to a template's object, for instance the
// burst effect that shows when a creature or a bomb is taken out.
using PrefabPart = std::function<void(engine::GameObject&)>;

// The cannon's star: a weightless trigger that flies level to the left and
// kills through the shield ("EnemyTeren").
engine::PrefabRef hviezdicaPrefab();
// A cannon with its firing animation (trigger "run"); fires `projectile`.
engine::PrefabRef deloPrefab(engine::PrefabRef projectile = hviezdicaPrefab());

// A stone held by a kinematic body until the player is within `distance`.
// Its first collider is the deadly trigger, a solid one lets it land.
engine::PrefabRef kamenPrefab(int distance = 40);
// A roller whose animation, once enabled, rolls it `rollDistance` to the
// left over `rollSeconds`, turning as it goes.
engine::PrefabRef valecPrefab(float rollDistance = 120.0f, float rollSeconds = 10.0f);
// A spider that keeps level with the player's x; spiky ("EnemyTeren").
engine::PrefabRef pavukPrefab();

// Creatures go on `onLayer`; on "Point" the magnet draws them in too.
// A stompable creature with its burst animation (trigger "Puk").
engine::PrefabRef enemyPrefab(const PrefabPart& effect = {}, int onLayer = layer::kEnemy);
// A spiky ground creature that cannot be stomped.
engine::PrefabRef enemyTerenPrefab(const PrefabPart& effect = {}, int onLayer = layer::kEnemy);
// A fly: a stompable creature in the air.
engine::PrefabRef muchaPrefab(const PrefabPart& effect = {}, int onLayer = layer::kEnemy);

// A chain bomb: "Active" sets it off, and its blast (the child
// "BombaRetazEnemy") appears for a moment.
engine::PrefabRef bombaRetazPrefab(const PrefabPart& effect = {});
// A blast of a chain bomb on its own.
engine::PrefabRef bombaRetazEnemyPrefab(const PrefabPart& effect = {});
engine::PrefabRef bombaMalaPrefab(const PrefabPart& effect = {});
engine::PrefabRef laserPrefab(engine::Vec2 size = {0.4f, 6.0f});
// A star that flies off when "Active" is fired on it.
engine::PrefabRef hviezdicaPohyblivaPrefab();

// Solid moving platforms: their animation moves them back and forth by
// `travel` once it is enabled ("Platform" on landing, "Platform2" on
// entering its trigger).
engine::PrefabRef platformPrefab(engine::Vec2 size = {6.0f, 1.0f},
                                 engine::Vec2 travel = {8.0f, 0.0f}, float period = 4.0f);
engine::PrefabRef platform2Prefab(engine::Vec2 size = {6.0f, 1.0f},
                                  engine::Vec2 travel = {0.0f, 6.0f}, float period = 4.0f);

// A loose crate that reloads the level when it falls out of the world.
engine::PrefabRef restartCratePrefab();
// An invisible trigger that announces `hint` each time the player enters it.
engine::PrefabRef hintZonePrefab(HintType hint, engine::Vec2 size = {2.0f, 10.0f});
// A block of static ground, drawn with `art` (a world's ground).
engine::PrefabRef groundPrefab(engine::Vec2 size = {10.0f, 2.0f}, std::string art = "ground");

}  // namespace velmora
