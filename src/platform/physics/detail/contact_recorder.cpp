/*
 * Turns each contact that Box2D reports as beginning into a plain record that no longer needs the
 * b2Contact. Pairs in suppressed_ are dropped, so they must be entered before the step that finds
 * them again.
 */
#include "platform/physics/detail/contact_recorder.hpp"

#include <algorithm>

#include "platform/physics/detail/fixture_owner.hpp"

namespace engine {

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = fixtureOwner(fa);
    Collider2D* b = fixtureOwner(fb);
    if (a == nullptr || b == nullptr || isSuppressed(a, b)) {
        return;
    }
    BeginContactRecord r;
    r.a = a;
    r.b = b;
    // One sensor is enough to make the contact a trigger, even if the other fixture is solid.
    r.trigger = fa->IsSensor() || fb->IsSensor();
    if (!r.trigger) {
        // Sensor contacts have no manifold; solid ones touch in 1 or 2 points.
        b2WorldManifold wm;
        // Gives points and normal in world coordinates; the contact's own manifold is in local
        // ones and serves only for the count.
        contact->GetWorldManifold(&wm);
        r.pointCount = std::min(contact->GetManifold()->pointCount, 2);
        for (int i = 0; i < r.pointCount; ++i) {
            r.points[static_cast<std::size_t>(i)] = {wm.points[i].x, wm.points[i].y};
        }
        r.normal = {wm.normal.x, wm.normal.y};
    }
    records_.push_back(r);
}

void ContactRecorder::suppress(Collider2D* a, Collider2D* b) {
    if (!isSuppressed(a, b)) {
        suppressed_.emplace_back(a, b);
    }
}

bool ContactRecorder::isSuppressed(const Collider2D* a, const Collider2D* b) const {
    return std::any_of(suppressed_.begin(), suppressed_.end(), [a, b](const auto& p) {
        // Matches either order, as Box2D decides which fixture is A.
        return (p.first == a && p.second == b) || (p.first == b && p.second == a);
    });
}

}  // namespace engine
