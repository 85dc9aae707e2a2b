// The shape of an object for the physics: solid, or a trigger that only
// reports what enters it. A collider belongs to the body of its object or of
// the nearest parent that has one; without any, it is static level geometry.
//
// Enable and disable it with setEnabled: a disabled collider causes no
// contacts and no query finds it. Its settings are read when it is enabled
// and, when they change, at the next physics step.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/physics/collider_shape.hpp"
#include "platform/physics/physics_material_2d.hpp"

namespace engine {

class Rigidbody2D;
struct ColliderBinding;  // the physics world's record of the collider

class Collider2D : public Component {
  public:
    Collider2D() = default;
    ~Collider2D() override;

    // Shifts the shape in the object's local space.
    Vec2 offset;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);

    // Null means friction 0.4 and no bounce. A new material applies at once,
    // also to contacts that already touch.
    PhysicsMaterialRef sharedMaterial() const { return material_; }
    void setSharedMaterial(PhysicsMaterialRef material);
    float friction() const;
    float bounciness() const;

    // The body this collider moves with, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;

    // The outline in the object's local space, offset included. Subclasses
    // describe their kind here; pointCount 0 (or radius 0) means no shape.
    virtual ColliderShape localShape() const = 0;
    // Whether localShape() would give `shape`. The physics asks this of every
    // collider at every step; kinds override it to compare their settings
    // without building an outline.
    virtual bool hasShape(const ColliderShape& shape) const { return localShape() == shape; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsWorld;

    ColliderBinding* binding_ = nullptr;
    bool trigger_ = false;
    PhysicsMaterialRef material_;
};

}  // namespace engine
