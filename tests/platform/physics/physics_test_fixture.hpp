// A small physics world to test in: a fresh engine and scene, helpers that
// place bodies and colliders, and a component that writes down contacts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/collision_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace physics_test {

using engine::BodyType;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Collision2D;
using engine::Component;
using engine::Engine;
using engine::ForceMode2D;
using engine::GameObject;
using engine::Physics2D;
using engine::PhysicsWorld;
using engine::Rigidbody2D;
using engine::Scene;
using engine::Time;
using engine::Vec2;

// Writes down every contact its object hears about.
class ContactLog : public Component {
  public:
    void onTriggerEnter2D(Collider2D& other) override { triggers.push_back(&other); }
    void onCollisionEnter2D(const Collision2D& collision) override {
        collisions.push_back(collision);
    }
    std::vector<Collider2D*> triggers;
    std::vector<Collision2D> collisions;
};

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = &Engine::instance();
        scene_ = &engine_->scenes().openNow("Physics", 0, {});
    }

    // Physics steps as the frame runs them: fixedUpdate, then the world.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            scene_->runFixedUpdate();
            scene_->runSystems(Time::fixedDeltaTime());
        }
    }

    GameObject& object(const std::string& name, Vec2 at, int layer = 0) {
        GameObject& o = scene_->createObject(name);
        o.transform().setPosition(at);
        o.setLayer(layer);
        return o;
    }
    // A static box collider (ground, a zone) at `at`.
    BoxCollider2D& box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false,
                       int layer = 0) {
        auto& c = object(name, at, layer).addComponent<BoxCollider2D>();
        c.size = size;
        c.setTrigger(trigger);
        return c;
    }
    // A dynamic ball of radius 0.5.
    Rigidbody2D& ball(const std::string& name, Vec2 at, int layer = 0) {
        GameObject& o = object(name, at, layer);
        o.addComponent<CircleCollider2D>();
        return o.addComponent<Rigidbody2D>();
    }
    template <class T>
    static T& the(GameObject& o) {
        T* c = o.getComponent<T>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    PhysicsWorld& world() { return *scene_->findSystem<PhysicsWorld>(); }

    Engine* engine_ = nullptr;
    Scene* scene_ = nullptr;
};

}  // namespace physics_test
