// A fixture for the drawing switches' tests: a fresh engine and a scene
// built in one step, and a component that runs its object to the right.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"

namespace render_test {

// Moves its object right at a steady speed, as the running player does.
class Runner : public engine::Component {
  public:
    float speed = 6.0f;
    void update() override {
        engine::Vec3 p = transform().position();
        transform().setPosition({p.x + speed * engine::Time::deltaTime(), p.y, p.z});
    }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override { engine_ = &engine::Engine::instance(); }
    // Opens a scene whose builder returns the object under test.
    engine::GameObject& build(const std::function<engine::GameObject&(engine::Scene&)>& make) {
        engine::GameObject* made = nullptr;
        engine_->scenes().openNow("Test", 1, [&](engine::Scene& s) { made = &make(s); });
        return *made;
    }
    engine::Engine* engine_ = nullptr;
};

}  // namespace render_test
