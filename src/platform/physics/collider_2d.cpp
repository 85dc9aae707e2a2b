/*
 * Connects a collider's settings to its Box2D fixture through binding_, the physics world's record
 * of it. Without a binding or a fixture the setters only store the value; with both they also
 * change the live fixture. Enabling registers the collider with its scene's PhysicsWorld, and
 * disabling, destroying or deleting it goes back through the world held in the binding.
 */
#include "platform/physics/collider_2d.hpp"

#include "platform/engine/scene.hpp"
#include "platform/physics/detail/collider_binding.hpp"
#include "platform/physics/detail/rigidbody_lookup.hpp"
#include "platform/physics/physics_world.hpp"

namespace engine {

namespace {
constexpr float kDefaultFriction = 0.4f;
constexpr float kDefaultBounciness = 0.0f;
}  // namespace

Collider2D::~Collider2D() {
    // Covers a collider deleted while still bound, which would leave the world with a dangling
    // owner.
    if (binding_ != nullptr) {
        binding_->world->disableCollider(*this);
    }
}

void Collider2D::onEnable() {
    scene().system<PhysicsWorld>().enableCollider(*this);
}

void Collider2D::onDisable() {
    if (binding_ != nullptr) {
        binding_->world->disableCollider(*this);
    }
}

void Collider2D::onDestroy() {
    onDisable();
}

void Collider2D::setTrigger(bool trigger) {
    trigger_ = trigger;
    if (binding_ != nullptr && binding_->fixture != nullptr) {
        binding_->fixture->SetSensor(trigger);
    }
}

float Collider2D::friction() const {
    return material_ ? material_->friction : kDefaultFriction;
}

float Collider2D::bounciness() const {
    return material_ ? material_->bounciness : kDefaultBounciness;
}

void Collider2D::setSharedMaterial(PhysicsMaterialRef material) {
    material_ = std::move(material);
    if (binding_ == nullptr || binding_->fixture == nullptr) {
        return;
    }
    b2Fixture* fixture = binding_->fixture;
    // Both values go through the getters, so a null material puts the defaults on the fixture.
    fixture->SetFriction(friction());
    fixture->SetRestitution(bounciness());
    // Contacts mix the two materials when they are made; remix the ones we have.
    for (b2ContactEdge* e = binding_->body->GetContactList(); e != nullptr; e = e->next) {
        b2Contact* contact = e->contact;
        // The list covers the whole body, so contacts of its other colliders are passed over.
        if (contact->GetFixtureA() == fixture || contact->GetFixtureB() == fixture) {
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (binding_ != nullptr) {
        // While bound, the world's record answers without a search, and null here means static.
        return binding_->rigidbody;
    }
    return findAttachedRigidbody(gameObject());
}

}  // namespace engine
