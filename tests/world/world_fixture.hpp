// Shared by the level-world tests: a clean engine and run state for every
// case (the core sandbox), the game's layers, and small helpers to build a
// headless scene with a player in it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene.hpp"
#include "scenes/game_layers.hpp"
#include "support/game/core_fixture.hpp"

namespace engine {
inline void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace engine

namespace velmora::testing {

class WorldTest : public test::CoreFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        test::CoreFixture::SetUp();
        defineGameLayers();
        eng = &engine::Engine::instance();
    }

    engine::Scene& open(const std::function<void(engine::Scene&)>& build) {
        return eng->scenes().openNow("World", 1, build);
    }

    // The object the hazards look for: tagged "Player", nothing else on it.
    static engine::GameObject& addPlayer(engine::Scene& scene, engine::Vec3 at) {
        engine::GameObject& player = scene.createObject("Player");
        player.setTag("Player");
        player.setLayer(layer::kPlayer);
        player.transform().setPosition(at);
        return player;
    }

    void frames(int n) { eng->runHeadlessFrames(n); }
    // Whole frames of 1/60 s covering at least `seconds` of game time.
    void runFor(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.999f)); }

    engine::Engine* eng = nullptr;
};

}  // namespace velmora::testing
