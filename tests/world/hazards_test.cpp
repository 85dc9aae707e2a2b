// Cannons, stones, rollers and spiders wake when the player comes strictly
// within their range, each in its own way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "core/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/engine/scene.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "scenes/hazard_prefabs.hpp"
#include "world/enemy.hpp"
#include "world_fixture.hpp"

namespace velmora {
namespace {

using engine::Animator;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody2D;
using engine::Scene;
using engine::Vec3;

class HazardTest : public testing::WorldTest {
  protected:
    // A level with the player and one hazard at the origin.
    GameObject& build(const engine::PrefabRef& prefab, Vec3 playerAt) {
        open([&](Scene& s) {
            player = &addPlayer(s, playerAt);
            hazard = &s.instantiate(*prefab, {0.0f, 0.0f, 0.0f});
        });
        return *hazard;
    }
    void movePlayer(Vec3 to) { player->transform().setPosition(to); }
    int projectiles() const {
        return static_cast<int>(std::count_if(
            hazard->scene().objects().begin(), hazard->scene().objects().end(),
            [](const auto& o) { return o->name() == "Hviezdica" && !o->destroyed(); }));
    }

    GameObject* player = nullptr;
    GameObject* hazard = nullptr;
};

struct RangeCase {
    const char* name;
    std::function<engine::PrefabRef()> prefab;
    float range;
    // Whether the hazard has woken, judged from the hazard object.
    std::function<bool(GameObject&)> woke;

    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
};

bool fired(GameObject& cannon) {
    return cannon.scene().find("Hviezdica") != nullptr;
}
bool released(GameObject& stone) {
    return stone.getComponent<Rigidbody2D>()->bodyType() == engine::BodyType::Dynamic;
}
bool rolling(GameObject& roller) {
    return roller.getComponent<Animator>()->enabled();
}
bool moved(GameObject& spider) {
    return spider.transform().position().x != 0.0f;
}

class HazardRangeTest : public HazardTest, public ::testing::WithParamInterface<RangeCase> {};

// 3-4-5 triangles put the player exactly at the range, in two dimensions.
TEST_P(HazardRangeTest, NothingHappensAtExactlyTheRange) {
    const RangeCase& c = GetParam();
    GameObject& h = build(c.prefab(), {0.6f * c.range, 0.8f * c.range, 0.0f});
    ASSERT_EQ(engine::distance(player->transform().position(), {}), c.range);
    runFor(1.0f);
    EXPECT_FALSE(c.woke(h));
}

TEST_P(HazardRangeTest, WakesJustInsideTheRange) {
    const RangeCase& c = GetParam();
    GameObject& h = build(c.prefab(), {0.6f * c.range, 0.8f * c.range - 0.01f, 0.0f});
    frames(2);  // one physics step
    EXPECT_TRUE(c.woke(h));
}

INSTANTIATE_TEST_SUITE_P(
    Hazards, HazardRangeTest,
    ::testing::Values(RangeCase{"Cannon", [] { return deloPrefab(); }, 40.0f, fired},
                      RangeCase{"Stone", [] { return kamenPrefab(); }, 40.0f, released},
                      RangeCase{"StoneWithItsOwnDistance", [] { return kamenPrefab(25); }, 25.0f,
                                released},
                      RangeCase{"Roller", [] { return valecPrefab(); }, 20.0f, rolling},
                      RangeCase{"Spider", [] { return pavukPrefab(); }, 40.0f, moved}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HazardTest, CannonFiresOnceLeftwardsAndTheShotIsGoneAfterFourAndAHalfSeconds) {
    build(deloPrefab(), {30.0f, 0.0f, 0.0f});
    frames(2);
    ASSERT_EQ(projectiles(), 1);
    Ref<GameObject> shot = hazard->scene().find("Hviezdica");
    EXPECT_EQ(hazard->getComponent<Animator>()->triggerCount("run"), 1);

    // Staying near, leaving and coming back: no second shot.
    runFor(0.5f);
    movePlayer({100.0f, 0.0f, 0.0f});
    runFor(0.5f);
    movePlayer({10.0f, 0.0f, 0.0f});
    runFor(0.5f);
    EXPECT_EQ(projectiles(), 1);
    EXPECT_EQ(hazard->getComponent<Animator>()->triggerCount("run"), 1);

    // One push, not a steady one: the shot keeps the speed the push gave it.
    ASSERT_TRUE(shot);
    const Rigidbody2D* body = shot->getComponent<Rigidbody2D>();
    const float speed = -1500.0f / body->mass() * kStep;
    EXPECT_NEAR(body->velocity().x, speed, 1e-3f);
    EXPECT_LT(shot->transform().position().x, 0.0f);

    runFor(4.5f - 1.5f - 0.1f);  // 4.4 s after the shot
    EXPECT_TRUE(shot);
    runFor(0.2f);
    EXPECT_FALSE(shot);
    EXPECT_EQ(projectiles(), 0);
}

TEST_F(HazardTest, ReleasedStoneFalls) {
    build(kamenPrefab(), {100.0f, 0.0f, 0.0f});
    runFor(0.5f);
    EXPECT_EQ(hazard->transform().position().y, 0.0f) << "held while the player is far";
    movePlayer({10.0f, 0.0f, 0.0f});
    runFor(0.5f);
    EXPECT_LT(hazard->transform().position().y, -0.5f);
}

TEST_F(HazardTest, RollerStartsNearKeepsRollingAfterThePlayerAndStopsWhenDeadNearby) {
    build(valecPrefab(), {50.0f, 0.0f, 0.0f});
    Animator* anim = hazard->getComponent<Animator>();
    frames(2);
    EXPECT_FALSE(anim->enabled()) << "still until the player first comes near";

    movePlayer({10.0f, 0.0f, 0.0f});
    frames(2);
    ASSERT_TRUE(anim->enabled());
    const Vec3 startedAt = hazard->transform().position();
    movePlayer({-60.0f, 0.0f, 0.0f});  // the player has passed
    runFor(0.5f);
    EXPECT_TRUE(anim->enabled());
    EXPECT_NE(hazard->transform().position(), startedAt) << "the animation moves it";

    // Far away a death does not matter; nearby it stops the roller.
    GameManager::Instance().Dead();
    runFor(0.2f);
    EXPECT_TRUE(anim->enabled());
    movePlayer(hazard->transform().position() + Vec3{5.0f, 0.0f, 0.0f});
    frames(2);
    EXPECT_FALSE(anim->enabled());
}

TEST_F(HazardTest, RollerNeverStartsForADeadPlayer) {
    build(valecPrefab(), {10.0f, 0.0f, 0.0f});
    GameManager::Instance().Dead();
    runFor(0.5f);
    EXPECT_FALSE(hazard->getComponent<Animator>()->enabled());
}

TEST_F(HazardTest, SpiderKeepsLevelWithThePlayerAtTenUnitsASecondAndNeverChangesHeight) {
    build(pavukPrefab(), {3.0f, -20.0f, 0.0f});
    frames(10);
    // 10 frames of 1/60 s hold 8 physics steps of 0.02 s: 8 x 0.2 units.
    EXPECT_NEAR(hazard->transform().position().x, 1.6f, 1e-4f);
    EXPECT_EQ(hazard->transform().position().y, 0.0f);

    // The player jumps far above it: still only x changes, and it lands exactly on the player's x.
    movePlayer({3.0f, 30.0f, 0.0f});
    runFor(1.0f);
    EXPECT_EQ(hazard->transform().position(), Vec3(3.0f, 0.0f, 0.0f));

    // Out of range it stays where it is.
    movePlayer({50.0f, 0.0f, 0.0f});
    runFor(1.0f);
    EXPECT_EQ(hazard->transform().position(), Vec3(3.0f, 0.0f, 0.0f));
}

TEST_F(HazardTest, CreatureBurstsAndIsGoneHalfASecondLater) {
    build(enemyPrefab(), {100.0f, 0.0f, 0.0f});
    frames(1);
    Ref<GameObject> creature = hazard;
    hazard->getComponent<Enemy>()->Puknutie();
    EXPECT_EQ(hazard->getComponent<Animator>()->triggerCount("Puk"), 1);
    runFor(0.45f);
    EXPECT_TRUE(creature);
    runFor(0.1f);
    EXPECT_FALSE(creature);
}

}  // namespace
}  // namespace velmora
