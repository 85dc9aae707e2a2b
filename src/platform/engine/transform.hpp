// Position (3 components), rotation about z (degrees) and scale (3
// components; a negative scale mirrors) of a scene object, relative to its
// parent, with the world values derived through the parent chain.
#pragma once

#include <cstdint>

#include "platform/engine/math.hpp"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(float degrees);
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    // The product of the scales up the chain (what the object looks like in the world).
    Vec3 lossyScale() const;

    // From this object's local frame to world space: scale, then rotate, then
    // translate, then the parent's transform.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Grows whenever this transform or one of its parents changes, so that a
    // physics body can tell it was moved by the game.
    std::uint64_t version() const;

    // The physics watches the transforms that static colliders stand on, and
    // their parents: a change to any of them (a move, a new parent) adds to
    // this count, so a physics step in which it stayed the same knows that no
    // static collider moved without looking at each.
    static std::uint64_t watchedChanges();
    // One more (or, with -1, one less) static collider on this transform.
    void watch(int delta);

  private:
    friend class GameObject;
    void changed();
    // Adds `delta` to the watchers of this transform and its parents.
    void addWatchers(std::int64_t delta);

    GameObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    std::uint64_t version_ = 0;
    // Static colliders on this transform and on those below it.
    std::uint32_t watchers_ = 0;
};

}  // namespace engine
