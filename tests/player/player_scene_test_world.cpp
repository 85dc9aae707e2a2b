// The level world's own templates of creatures and hazards, placed in a test
// level, act on the player as their tags say.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.hpp"
#include "core/score.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider_2d.hpp"
#include "player/effect_script.hpp"
#include "player/player_script.hpp"
#include "scenes/hazard_prefabs.hpp"
#include "support/game/test_level.hpp"

namespace velmora::test {
namespace {

using engine::GameObject;

// Places one prefab from the level world in the player's way, lets the game run until the two have
// met, and compares the outcome with a table row. A row says how the meeting is set up (position,
// fall or run, shield) and what must follow: death and its animation, or a counted monster with
// its burst effect. The meeting is recognised by the piece's collider being switched off, so the
// results are read only after that. The outcome comes from the GameManager and Score singletons
// and from the piece itself.
struct WorldCase {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to. The prefab is thus made
    // when the test body calls it, not when the table is built.
    engine::PrefabRef (*prefab)();
    engine::Vec3 at;
    bool fromAbove;
    bool shielded;
    bool kills;
    // Compared only when `kills` is true; in the other rows the value is a filler.
    DeadAnimation death;
    // The expected monster count after the meeting. Anything above 0 also demands a visible burst
    // on the piece.
    int monsters;
};

class WorldPieceTest : public PlayerSceneWith<::testing::TestWithParam<WorldCase>> {};

TEST_P(WorldPieceTest, ActsOnThePlayerByItsTag) {
    const WorldCase c = GetParam();
    GameObject* piece = nullptr;
    open([&](TestLevel& l) {
        l.ground(-10, 80);
        l.pool();
        piece = &l.place(c.prefab(), c.at);
        // A start 3 units up makes the player drop onto a piece placed at x 0; otherwise the
        // player runs into a piece further along.
        l.player(0, c.fromAbove ? 3.0f : 0.0f);
    });
    if (c.shielded) {
        GameManager::Instance().ActiveShield();
    }
    // Waits for the contact instead of a fixed time, since a fall and a run take different times
    // to reach the piece. If the collider stays on, the assertion ends the test here, before
    // results of a meeting that did not happen are compared.
    ASSERT_TRUE(runUntil([&] { return !piece->getComponent<engine::Collider2D>()->enabled(); }));
    EXPECT_EQ(character().IsDead(), c.kills);
    if (c.kills) {
        EXPECT_EQ(GameManager::Instance().CurrentDeadAnimation(), c.death);
    }
    // Checked in the deadly rows as well, where it must still be 0: a creature that kills the
    // player is not counted.
    EXPECT_EQ(Score::Instance().GetCurrentMonsterCount(), c.monsters);
    if (c.monsters > 0) {
        const auto* burst = piece->getComponent<EffectScript>();
        // Fatal checks, because the next lines follow these pointers; a missing script or effect
        // then fails the test instead of crashing it.
        ASSERT_NE(burst, nullptr);
        ASSERT_NE(burst->CurrentEffect(), nullptr);
        EXPECT_TRUE(burst->CurrentEffect()->activeInHierarchy());
    }
}

// The rows work in contrasts. The same enemy kills a player who runs into it but is counted when
// landed on. A shield turns the fly into a counted monster, yet does not save the player from
// EnemyTeren. The laser is the one row that expects the `blesk` death. HviezdicaPohybliva neither
// kills nor counts, so for it the test shows only that the contact switches its collider off.
INSTANTIATE_TEST_SUITE_P(Templates, WorldPieceTest,
                         ::testing::Values(WorldCase{"EnemyOnTheGround",
                                                     [] { return enemyPrefab(addBurst); },
                                                     {4.0f, 0.6f, 0.0f},
                                                     false,
                                                     false,
                                                     true,
                                                     DeadAnimation::normal,
                                                     0},
                                           WorldCase{"EnemyFromAbove",
                                                     [] { return enemyPrefab(addBurst); },
                                                     {0.0f, 0.6f, 0.0f},
                                                     true,
                                                     false,
                                                     false,
                                                     DeadAnimation::normal,
                                                     1},
                                           WorldCase{"FlyShielded",
                                                     [] { return muchaPrefab(addBurst); },
                                                     {4.0f, 0.6f, 0.0f},
                                                     false,
                                                     true,
                                                     false,
                                                     DeadAnimation::normal,
                                                     1},
                                           WorldCase{"EnemyTerenShielded",
                                                     [] { return enemyTerenPrefab(addBurst); },
                                                     {4.0f, 0.6f, 0.0f},
                                                     false,
                                                     true,
                                                     true,
                                                     DeadAnimation::normal,
                                                     0},
                                           WorldCase{"Laser",
                                                     [] { return laserPrefab(); },
                                                     {4.0f, 3.0f, 0.0f},
                                                     false,
                                                     false,
                                                     true,
                                                     DeadAnimation::blesk,
                                                     0},
                                           WorldCase{"BombaMala",
                                                     [] { return bombaMalaPrefab(addBurst); },
                                                     {4.0f, 0.6f, 0.0f},
                                                     false,
                                                     false,
                                                     true,
                                                     DeadAnimation::normal,
                                                     0},
                                           WorldCase{"HviezdicaPohybliva",
                                                     [] { return hviezdicaPohyblivaPrefab(); },
                                                     {4.0f, 0.6f, 0.0f},
                                                     false,
                                                     false,
                                                     false,
                                                     DeadAnimation::normal,
                                                     0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
