// Private to the physics: every fixture carries the collider it was made for.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

namespace engine {

class Collider2D;

inline void setFixtureOwner(b2FixtureDef& def, Collider2D* collider) {
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(collider);
}

inline Collider2D* fixtureOwner(b2Fixture* fixture) {
    // Box2D 2.4 only hands out the user data of a non-const fixture.
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

}  // namespace engine
