/*
 * Derives world position, rotation and scale by recursing through the owner's parents; no world
 * value is stored, so each read costs one step per parent. The local setters end in changed(),
 * which raises this transform's version and, when static colliders stand on it or below it, one
 * program-wide count. The world setters convert into the parent's frame and then use the local
 * setters, so their changes are tracked as well.
 */
#include "platform/engine/transform.hpp"

#include <cmath>

#include "platform/engine/game_object.hpp"

namespace engine {

namespace {
std::uint64_t& watchedChangeCount() {
    static std::uint64_t count = 0;
    return count;
}
}  // namespace

std::uint64_t Transform::watchedChanges() {
    return watchedChangeCount();
}

void Transform::watch(int delta) {
    addWatchers(delta);
    ++watchedChangeCount();  // a collider came or went: look again
}

void Transform::addWatchers(std::int64_t delta) {
    // Counting on every parent lets changed() decide from its own field, without searching the
    // objects below.
    for (Transform* t = this; t != nullptr; t = t->parent()) {
        // Added as signed 64-bit so that -1 subtracts: 3 watchers become 2. Each removal must
        // match an earlier addition, or the unsigned count wraps.
        t->watchers_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(t->watchers_) + delta);
    }
}

void Transform::changed() {
    ++version_;
    if (watchers_ > 0) {
        ++watchedChangeCount();
    }
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p != nullptr ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    changed();
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    changed();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // With scale 2, rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2),
    // then (5, 2).
    Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    float r = localRotation_ * kDegToRad;
    float c = std::cos(r);
    float s = std::sin(r);
    Vec3 rotated{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c, scaled.z};
    Vec3 inParent = rotated + localPosition_;
    const Transform* p = parent();
    return p != nullptr ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    // Undoes transformPoint() from the outside in: the parents first, then position, rotation and
    // scale.
    Vec3 inParent = p != nullptr ? p->inverseTransformPoint(world) : world;
    Vec3 d = inParent - localPosition_;
    float r = -localRotation_ * kDegToRad;
    float c = std::cos(r);
    float s = std::sin(r);
    Vec3 unrotated{d.x * c - d.y * s, d.x * s + d.y * c, d.z};
    // An axis with scale 0 has lost its coordinate; 0 stands in for it, where dividing would give
    // infinity or NaN.
    auto safeDiv = [](float v, float by) { return by != 0.0f ? v / by : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    // localPosition_ is already in the parent's frame, so the object's own rotation and scale must
    // stay out of this.
    return p != nullptr ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    setLocalPosition(p != nullptr ? p->inverseTransformPoint(world) : world);
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p != nullptr ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float worldDegrees) {
    const Transform* p = parent();
    setLocalRotation(p != nullptr ? worldDegrees - p->rotation() : worldDegrees);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (p == nullptr) {
        return localScale_;
    }
    Vec3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

std::uint64_t Transform::version() const {
    const Transform* p = parent();
    // Versions only count up, so under the same parents a change anywhere in the chain raises the
    // sum.
    return p != nullptr ? version_ + p->version() : version_;
}

}  // namespace engine
