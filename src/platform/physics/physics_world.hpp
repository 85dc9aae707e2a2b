// The physics of one scene, on Box2D: owns the world, the bodies of the
// Rigidbody2D components and the fixtures of the colliders, and runs the
// physics step of the frame:
//
//   the game's transform moves -> bodies and static fixtures
//   Box2D step (begin-contacts are only recorded meanwhile)
//   bodies -> transforms
//   begin-contacts delivered to the components of both sides
//
// Made on demand by the scene's first body or collider. Static colliders
// share a few static bodies (stepping many static bodies is slow); one that
// the game moves gets a static body of its own, so later moves keep its
// contacts.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/layers.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;
struct BodyBinding;
struct ColliderBinding;

class PhysicsWorld : public SceneSystem {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The active scene's world, or null when it has none yet.
    static PhysicsWorld* active();

    void fixedStep(float dt) override;
    void syncTransforms();
    std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius, LayerMask mask) const;
    // The same into `found`, cleared first; allocates nothing once `found` has room.
    void overlapCircleAll(Vec2 center, float radius, LayerMask mask,
                          std::vector<Collider2D*>& found) const;

    Scene& scene() const { return *scene_; }
    // Box2D bodies, the shared static ones included.
    int bodyCount() const;
    // Colliders that have a fixture now.
    int fixtureCount() const;
    // Fixtures made again because their collider moved or changed, since the
    // world was made. A moved static collider is rebuilt once, then carried.
    std::uint64_t fixtureRebuilds() const;

  private:
    friend class Rigidbody2D;
    friend class Collider2D;

    struct Impl;

    // --- called by the components ---
    void createBody(Rigidbody2D& rb);
    void destroyBody(Rigidbody2D& rb);
    void enableCollider(Collider2D& collider);
    void disableCollider(Collider2D& collider);

    Scene* scene_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
