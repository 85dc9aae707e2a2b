#include "scenes/level_builder.hpp"

#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "scenes/hazard_prefabs.hpp"

namespace velmora {

engine::GameObject& LevelBuilder::ground(float x0, float x1, float top, float depth) {
    const float width = x1 - x0;
    engine::GameObject& block = scene_.instantiate(*groundPrefab({width, depth}),
                                                   {x0 + width * 0.5f, top - depth * 0.5f, 0.0f});
    return block;
}

engine::GameObject& LevelBuilder::candy(engine::Vec2 at) {
    return place(candyPrefab(), at);
}

void LevelBuilder::candyRow(engine::Vec2 from, int count, engine::Vec2 step) {
    for (int i = 0; i < count; ++i) {
        candy(from + step * static_cast<float>(i));
    }
}

void LevelBuilder::candyArc(engine::Vec2 from, float length, float height, int count) {
    for (int i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        candy({from.x + length * t, from.y + 4.0f * height * t * (1.0f - t)});
    }
}

engine::GameObject& LevelBuilder::magnet(engine::Vec2 at) {
    return place(magnetPickupPrefab(), at);
}

engine::GameObject& LevelBuilder::shield(engine::Vec2 at) {
    return place(shieldPickupPrefab(), at);
}

engine::GameObject& LevelBuilder::spring(SpringKind kind, float x, float groundTop) {
    return place(springPrefab(kind), {x, groundTop + kSpringHeight});
}

engine::GameObject& LevelBuilder::finish(float x, float groundTop) {
    // The gate stands on the ground, six units tall.
    return place(finishPrefab(), {x, groundTop + 3.0f});
}

engine::GameObject& LevelBuilder::place(const engine::PrefabRef& prefab, engine::Vec2 at) {
    return scene_.instantiate(*prefab, {at.x, at.y, 0.0f});
}

engine::GameObject& LevelBuilder::hint(HintType type, float x, float groundTop) {
    return place(hintZonePrefab(type), {x, groundTop + 5.0f});
}

}  // namespace velmora
