/*
 * Turns level coordinates into objects in the scene. Ground blocks and their top edges are given
 * by their left and right ends and the height of their top, which are converted here to a centre
 * and a size. Pickups, the gate and creatures go through place(), which instantiates a template at
 * a depth of zero. The builder keeps no list of what it made: callers get a reference to the
 * scene's object, except from the two candy patterns.
 */
#include "scenes/level_builder.hpp"

#include <cmath>

#include "art/game_art.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "scenes/game_layers.hpp"
#include "scenes/hazard_prefabs.hpp"

namespace velmora {

// The position is the block's centre, so x moves in by half the width and y down by half the
// depth: from 0 to 10 with top 0 and depth 4 gives a centre of (5, -2). x1 must lie right of x0,
// or the width is not positive.
engine::GameObject& LevelBuilder::ground(float x0, float x1, float top, float depth) {
    const float width = x1 - x0;
    engine::GameObject& block =
        scene_.instantiate(*groundPrefab({width, depth}, worldArtName("ground", worldName(world_))),
                           {x0 + width * 0.5f, top - depth * 0.5f, 0.0f});
    return block;
}

engine::GameObject& LevelBuilder::groundTop(float x0, float x1, float top,
                                            engine::GameObject* block) {
    // Above the ground's art (order 0), below the hazards and the player.
    constexpr int kGroundTopSortingOrder = 1;
    const float width = x1 - x0;
    engine::GameObject& edge = scene_.createObject("GroundTop", block);
    edge.setLayer(layer::kGround);
    // Worked out from the level's own coordinates, not relative to `block`, even when the edge
    // becomes its child.
    edge.transform().setPosition({x0 + width * 0.5f, top - kGroundTopDepth * 0.5f, 0.0f});
    edge.addComponent<engine::SpriteRenderer>(worldArtName("groundTop", worldName(world_)),
                                              engine::Vec2{width, kGroundTopDepth})
        .sortingOrder = kGroundTopSortingOrder;
    return edge;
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
        // t runs from 0 to 1 and 4t(1 - t) peaks at 1 halfway. Five candies over a height of 2
        // rise by 0, 1.5, 2, 1.5 and 0. A single candy takes t = 0.5, the top of the arc, which
        // also avoids dividing by zero.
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

engine::GameObject& LevelBuilder::place(const engine::PrefabRef& prefab, engine::Vec2 at,
                                        float rotationDegrees) {
    return scene_.instantiate(*prefab, {at.x, at.y, 0.0f}, rotationDegrees);
}

engine::GameObject& LevelBuilder::creature(const engine::PrefabRef& prefab, float x,
                                           float groundTop) {
    engine::GameObject& o = place(prefab, {x, groundTop});
    if (const auto* circle = o.getComponent<engine::CircleCollider2D>()) {
        // The object must exist first, since its collider and scale are read from it. With radius
        // 0.5, offset 0.1 and scale 2 the lift is 0.8: the circle's centre is then 1.0 above the
        // ground, exactly its scaled radius. Without a circle the origin stays at ground level.
        const float lift = (circle->radius - circle->offset.y) * o.transform().lossyScale().y;
        o.transform().setPosition({x, groundTop + lift, 0.0f});
    }
    return o;
}

}  // namespace velmora
