// Places a level's objects from their templates, in world units (x to the
// right, y up, 1 unit = 1 tile). A stretch of ground is one block, so the
// character's circle never catches on a seam between tiles.
#pragma once

#include <string>

#include "core/world.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/prefab.hpp"
#include "scenes/pickup_prefabs.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace velmora {

// One cell of the "groundTop" art: a full cell, its upper part the world's top edge.
inline constexpr float kGroundTopDepth = 1.0f;

class LevelBuilder {
  public:
    explicit LevelBuilder(engine::Scene& scene, World world = World::Meadow)
        : scene_(scene), world_(world) {}

    engine::Scene& scene() { return scene_; }
    // Whose ground the blocks are drawn as.
    World world() const { return world_; }

    // A solid block of ground from x0 to x1 with its top at `top`, `depth` deep.
    engine::GameObject& ground(float x0, float x1, float top, float depth = 4.0f);
    // The top edge along an open stretch of a block's top, from x0 to x1:
    // drawn over the block's top row of cells (kGroundTopDepth deep), whose
    // upper part it covers. A child of `block` when one is given.
    engine::GameObject& groundTop(float x0, float x1, float top,
                                  engine::GameObject* block = nullptr);
    engine::GameObject& candy(engine::Vec2 at);
    // `count` candies from `from`, `step` apart.
    void candyRow(engine::Vec2 from, int count, engine::Vec2 step = {1.5f, 0.0f});
    // Candies along a jump's arc starting at `from`, rising `height`, `length` long.
    void candyArc(engine::Vec2 from, float length, float height, int count);
    engine::GameObject& magnet(engine::Vec2 at);
    engine::GameObject& shield(engine::Vec2 at);
    // Stands on the ground whose top is at `groundTop`.
    engine::GameObject& spring(SpringKind kind, float x, float groundTop);
    engine::GameObject& finish(float x, float groundTop);
    engine::GameObject& place(const engine::PrefabRef& prefab, engine::Vec2 at,
                              float rotationDegrees = 0.0f);
    // A creature resting on the ground whose top is at `groundTop`: its
    // circle's lowest point touches it.
    engine::GameObject& creature(const engine::PrefabRef& prefab, float x, float groundTop);

  private:
    engine::Scene& scene_;
    World world_;
};

}  // namespace velmora
