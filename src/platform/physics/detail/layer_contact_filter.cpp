/*
 * Decides whether a pair of fixtures may touch, from the layers their objects have at the time
 * Box2D asks.
 */
#include "platform/physics/detail/layer_contact_filter.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/detail/fixture_owner.hpp"
#include "platform/physics/physics_2d.hpp"

namespace engine {

bool LayerContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = fixtureOwner(fixtureA);
    const Collider2D* b = fixtureOwner(fixtureB);
    if (a == nullptr || b == nullptr) {
        // Without an owner there is no layer to look up, so Box2D's own category and mask rules
        // decide.
        return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
    }
    return !Physics2D::getIgnoreLayerCollision(a->gameObject().layer(), b->gameObject().layer());
}

}  // namespace engine
