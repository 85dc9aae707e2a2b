// A 2D physics body on its object: the physics moves it, and its pose is
// written back to the transform after every physics step. The colliders on
// the object and its children (down to the next body) belong to it.
//
// Every setting may be given before the body exists (in a prefab builder)
// and applies when the body is made at awake. Moving the transform from the
// game teleports the body at the next physics step.
#pragma once

#include <cstdint>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };
// Force: accumulated and applied over the next physics step (in one 0.02 s
// step the velocity changes by force / mass x 0.02). Impulse: changes the
// momentum at once.
enum class ForceMode2D { Force, Impulse };

class PhysicsWorld;
struct BodyBinding;  // the physics world's record of the body

class Rigidbody2D : public Component {
  public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    // Rotation stays fixed when set; read at every physics step.
    bool freezeRotation = false;

    BodyType bodyType() const { return bodyType_; }
    // Switchable at run time: a held stone turns dynamic and falls.
    void setBodyType(BodyType type);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);

    // Moves the body and the transform at once.
    Vec2 position() const;
    void setPosition(Vec2 p);
    float rotation() const;  // degrees

    // The body's whole mass, whatever its colliders' sizes (at least 0.0001).
    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);

    // Only dynamic bodies take forces; others ignore them.
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    bool isAwake() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsWorld;

    // Box2D derives mass from the fixtures; this sets the whole mass instead,
    // keeping the centre and scaling the inertia.
    void applyMass();
    void applyPendingForces();
    PhysicsWorld& world();

    BodyBinding* binding_ = nullptr;
    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float linearDrag_ = 0.0f;
    // Held until the body exists.
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0.0f;
    Vec2 pendingForce_;
    Vec2 pendingImpulse_;
};

}  // namespace engine
