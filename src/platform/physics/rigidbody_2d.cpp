/*
 * Passes a component's physics settings on to its Box2D body. binding_ decides the path: while it
 * is null, settings stay in the component's fields and velocities, forces and impulses wait in the
 * pending ones; once it is set, calls go to the body as well. awake asks the physics world for the
 * body, and onDestroy or the destructor hands it back. Angles are degrees on this side and radians
 * in Box2D.
 */
#include "platform/physics/rigidbody_2d.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/physics/detail/body_binding.hpp"
#include "platform/physics/physics_world.hpp"

namespace engine {

namespace {
constexpr float kMinMass = 0.0001f;

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Reaches the world through the binding, not through world(), so teardown needs no scene
    // lookup.
    if (binding_ != nullptr) {
        binding_->world->destroyBody(*this);
    }
}

PhysicsWorld& Rigidbody2D::world() {
    return scene().system<PhysicsWorld>();
}

void Rigidbody2D::awake() {
    world().createBody(*this);
}

void Rigidbody2D::onEnable() {
    if (binding_ != nullptr) {
        binding_->body->SetEnabled(true);
    }
}

void Rigidbody2D::onDisable() {
    if (binding_ != nullptr) {
        binding_->body->SetEnabled(false);
    }
}

void Rigidbody2D::onDestroy() {
    if (binding_ != nullptr) {
        binding_->world->destroyBody(*this);
    }
}

void Rigidbody2D::setBodyType(BodyType type) {
    if (type == bodyType_) {
        return;
    }
    bodyType_ = type;
    if (binding_ == nullptr) {
        return;
    }
    // SetType makes Box2D recompute the mass from the fixtures, so the chosen mass has to be put
    // back afterwards. applyMass reads bodyType_, which is why that is updated first.
    binding_->body->SetType(toB2BodyType(type));
    applyMass();
}

Vec2 Rigidbody2D::velocity() const {
    return binding_ != nullptr ? fromB2(binding_->body->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (binding_ == nullptr) {
        pendingVelocity_ = v;
        return;
    }
    binding_->body->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return binding_ != nullptr ? binding_->body->GetAngularVelocity() * kRadToDeg
                               : pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (binding_ == nullptr) {
        pendingAngularVelocity_ = degreesPerSecond;
        return;
    }
    binding_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 Rigidbody2D::position() const {
    return binding_ != nullptr ? fromB2(binding_->body->GetPosition())
                               : transform().position().xy();
}

void Rigidbody2D::setPosition(Vec2 p) {
    Transform& t = transform();
    t.setPosition({p.x, p.y, t.position().z});
    if (binding_ == nullptr) {
        return;
    }
    b2Body* body = binding_->body;
    body->SetTransform(toB2(p), body->GetAngle());
    // SetTransform leaves a sleeping body asleep; without this, one moved into the air would hang
    // there.
    body->SetAwake(true);
    // Taken after the transform write above, so it names the version that already agrees with the
    // body.
    binding_->syncedVersion = t.version();
}

float Rigidbody2D::rotation() const {
    return binding_ != nullptr ? binding_->body->GetAngle() * kRadToDeg : transform().rotation();
}

void Rigidbody2D::setMass(float mass) {
    mass_ = std::max(mass, kMinMass);
    applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (binding_ != nullptr) {
        binding_->body->SetGravityScale(scale);
    }
}

void Rigidbody2D::setLinearDrag(float drag) {
    linearDrag_ = std::max(drag, 0.0f);
    if (binding_ != nullptr) {
        binding_->body->SetLinearDamping(linearDrag_);
    }
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (binding_ == nullptr) {
        (mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_) += force;
        return;
    }
    // Box2D ignores both on bodies that are not dynamic.
    if (mode == ForceMode2D::Force) {
        binding_->body->ApplyForceToCenter(toB2(force), true);
    } else {
        binding_->body->ApplyLinearImpulseToCenter(toB2(force), true);
    }
}

bool Rigidbody2D::isAwake() const {
    return binding_ != nullptr && binding_->body->IsAwake();
}

void Rigidbody2D::applyMass() {
    if (binding_ == nullptr || bodyType_ != BodyType::Dynamic) {
        return;
    }
    b2Body* body = binding_->body;
    // Starts again from the fixtures' own mass, dropping any earlier override.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    if (data.mass > 0.0f) {
        // Inertia scales with mass: fixtures giving mass 4 and inertia 2 end up with inertia 0.5
        // for a mass_ of 1.
        data.I *= mass_ / data.mass;
    } else {
        // There is no fixture mass to divide by, so the mass is put at the body's origin without
        // inertia.
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = mass_;
    body->SetMassData(&data);
}

void Rigidbody2D::applyPendingForces() {
    Vec2 force = pendingForce_;
    Vec2 impulse = pendingImpulse_;
    // Cleared before addForce runs, because without a body it adds to these same fields and a
    // later clear would lose the force.
    pendingForce_ = {};
    pendingImpulse_ = {};
    // addForce wakes the body, so a zero force is held back.
    if (force != Vec2{}) {
        addForce(force, ForceMode2D::Force);
    }
    if (impulse != Vec2{}) {
        addForce(impulse, ForceMode2D::Impulse);
    }
}

}  // namespace engine
