// A level built in code for the player's scene tests: ground blocks, ledges,
// ceilings, ramps, candies, power-ups, creatures, springs, lasers, bombs and
// the finish, placed in world units, with the player and the level's pool.
// `place` takes any other prefab, so the world's hazards and zones can join
// a level without this file knowing them.
//
// PlayerScene is the fixture of those tests: a clean run state in a
// throw-away data folder, the game's layers, the default physics, scripted
// input, and headless frames of exactly 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_status.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/input.hpp"
#include "scenes/game_layers.hpp"
#include "scenes/pickup_prefabs.hpp"
#include "scenes/player_prefab.hpp"
#include "support/game/core_fixture.hpp"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

namespace velmora {
class CollectManager;
class PlayerScript;
class PlayerScriptControl;
}  // namespace velmora

namespace velmora::test {

class TestLevel {
  public:
    explicit TestLevel(engine::Scene& scene) : scene_(scene) {}

    engine::Scene& scene() const { return scene_; }

    // A solid block on the "Ground" layer from x0 to x1 with its top at `top`.
    engine::GameObject& ground(float x0, float x1, float top = 0.0f, float depth = 4.0f,
                               std::string_view tag = "Ground");
    // A block whose underside hangs at `bottom`.
    engine::GameObject& ceiling(float x0, float x1, float bottom, float thickness = 1.0f);
    // A "Ground" ramp from (x0, base) rising to (x1, base + rise).
    engine::GameObject& ramp(float x0, float x1, float base, float rise);

    // The player standing at x on a surface whose top is at `top`.
    engine::GameObject& player(float x, float top = 0.0f, const PlayerSettings& settings = {});
    // The last player placed, or null.
    engine::GameObject* playerObject() const { return player_.get(); }
    engine::GameObject& pool(int copies = kEffectStarsCopies);

    engine::GameObject& candy(engine::Vec3 at);
    // A row of candies from `first`, `spacing` apart along x.
    std::vector<engine::GameObject*> candies(engine::Vec3 first, int count, float spacing);
    engine::GameObject& magnetPickup(engine::Vec3 at);
    engine::GameObject& shieldPickup(engine::Vec3 at);
    // Placed on a surface whose top is at `top`.
    engine::GameObject& spring(SpringKind kind, float x, float top = 0.0f);
    engine::GameObject& finish(float x);

    // Stand-ins with the parts the contacts act on (a trigger circle, a
    // renderer with a child renderer, a burst, an animation controller):
    // "Enemy", "EnemyTeren", "Valec".
    engine::GameObject& creature(std::string_view tag, engine::Vec3 at, int layer = layer::kEnemy);
    engine::GameObject& laser(engine::Vec3 at);
    // "BombaRetaz", "BombaRetazEnemy", "BombaMala".
    engine::GameObject& bomb(std::string_view tag, engine::Vec3 at);

    // Any other prefab: the world's hazards and zones.
    engine::GameObject& place(const engine::PrefabRef& prefab, engine::Vec3 at);

    // One course with a piece of every kind, from x = 0 to the finish at
    // kCourseFinishX, for the run that plays the whole level.
    static constexpr float kCourseFinishX = 420.0f;
    static constexpr float kLowerGround = -4.0f;
    void course();

  private:
    engine::GameObject& block(const char* name, std::string_view tag, engine::Vec2 centre,
                              engine::Vec2 size);
    engine::GameObject& hazard(const char* name, std::string_view tag, engine::Vec3 at,
                               const char* art, engine::Vec2 size);

    engine::Scene& scene_;
    engine::Ref<engine::GameObject> player_;
};

// Drives a test level headless: opens it, runs frames, and reads the
// player, its sounds and the run state's announcements.
class PlayerRun {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kStep = 0.02f;

    // Starts on a clean engine (after the core sandbox is in place).
    void begin();
    void end();

    // Opens a level built by `build` and runs its first frame, in which the
    // character's setup puts the run into Idle; then starts the run unless
    // told otherwise.
    TestLevel& open(const std::function<void(TestLevel&)>& build, bool play = true);

    void frames(int n);
    // At least `seconds` of game time at normal speed.
    void runFor(float seconds);
    // Frames until `done` holds (checked after each frame); false after `maxFrames`.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Frames until at least one more physics step has run.
    void nextStep();
    // Asks for a jump through the input and runs until the physics has applied
    // it; returns the height from which the jump began.
    float jump();

    engine::GameObject& player() const;
    PlayerScript& character() const;
    PlayerScriptControl& control() const;
    CollectManager& contacts() const;
    engine::Rigidbody2D& body() const;
    engine::Animator& animator() const;
    engine::Vec2 velocity() const;
    engine::Vec2 position() const;

    // How often the player's sounds included the clip.
    int sounds(std::string_view clip) const;
    // How often the run state announced the status.
    int announced(GameStatus status) const;

    engine::ScriptedInput input;
    std::optional<TestLevel> level;
    std::vector<GameStatus> statuses;

  private:
    engine::Subscription statusLog_;
};

// The fixture of the player's scene tests; Base may be ::testing::TestWithParam<T>.
template <class Base>
class PlayerSceneWith : public CoreFixtureWith<Base>, protected PlayerRun {
  protected:
    void SetUp() override {
        CoreFixtureWith<Base>::SetUp();
        begin();
    }
    void TearDown() override {
        end();
        CoreFixtureWith<Base>::TearDown();
    }
};

using PlayerScene = PlayerSceneWith<::testing::Test>;

}  // namespace velmora::test
