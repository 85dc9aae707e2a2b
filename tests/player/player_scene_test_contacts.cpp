// What the player's contacts do on a level built in code: candies, creatures,
// power-ups, springs, hazards, the finish and the sides of blocks.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <tuple>

#include "core/game_manager.hpp"
#include "core/score.hpp"
#include "core/upgrade_type.hpp"
#include "menus/upgrade_gui_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/render/renderer.hpp"
#include "player/collect_manager.hpp"
#include "player/effect_script.hpp"
#include "player/object_pool.hpp"
#include "player/player_script.hpp"
#include "player/player_script_control.hpp"
#include "support/game/test_level.hpp"

namespace velmora::test {
namespace {

using engine::GameObject;

// The tests drive the player into one kind of object at a time and check what the contact changes:
// score, death, win, play mode, speed, sounds and the state of the touched object. Each test
// passes a lambda to open() that builds the level, advances the run with runUntil, runFor, frames
// or nextStep, then reads the player, the touched objects and the GameManager and Score
// singletons. Touched objects are switched off or shrunk, not destroyed, so the pointers taken
// while building are still read afterwards. Parameter tables hold one row per tag or block, with
// the outcome expected of it.
constexpr float kGravity = 9.81f;
// Speed gained from a force in one step is force / mass * 0.02, so a launch of 2000 gives 2000 /
// 2.5 * 0.02 = 16 units per second before gravity is taken off.
constexpr float kMass = 2.5f;
constexpr float kRunSpeed = 8.0f;

// Dereferences the component unchecked, as the other helpers here do, so the object must have a
// collider. Many tests wait for this to turn false, as it marks the moment a contact was handled.
bool colliderOn(const GameObject& o) {
    return o.getComponent<engine::Collider2D>()->enabled();
}
bool rendererOn(const GameObject& o) {
    return o.getComponent<engine::Renderer>()->enabled();
}
// Looks at the child named "Part", which must exist. Together with rendererOn it tells an object
// that hid only its own renderer from one that hid its children's too.
bool partRendererOn(const GameObject& o) {
    return o.findChild("Part")->getComponent<engine::Renderer>()->enabled();
}
// A burst object is recognised by a scale of exactly zero. The comparison has no tolerance, so an
// object still shrinking does not count as burst.
bool burst(const GameObject& o) {
    return o.transform().localScale() == engine::Vec3{0.0f, 0.0f, 0.0f};
}
// Returns the count and not a yes or no, so a trigger fired twice by one contact fails a test that
// expects 1.
int fired(const GameObject& o, const char* trigger) {
    return o.getComponent<engine::Animator>()->triggerCount(trigger);
}

using ContactTest = PlayerScene;

// --- candies ---

struct MultiplierCase {
    // Kept as text because it goes into the file unchanged; the test parses it with std::stoi for
    // the shop's card, so it must fit an int.
    const char* stored;  // the multiplier's level in the upgrade file
    int factor;
    // Not always four times the factor, since the count is clamped after each candy. With factor
    // -2147483647 the first candy gives -2147483647 and the second would pass the lower end, so
    // the count stays at the minimum of an int.
    int fourCandies;  // what the run counts for four candies
};

// GoogleTest finds this by its name and the argument's namespace and uses it to print the
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const MultiplierCase& c, std::ostream* os) {
    *os << "level " << c.stored;
}

class CandyTest : public PlayerSceneWith<::testing::TestWithParam<MultiplierCase>> {};

// Covers the whole path of a candy: the stored level sets the factor, each contact adds to the
// count, and the stars come from the pool and go back to it.
TEST_P(CandyTest, CandiesCountWithTheMultiplierAndBurstThroughThePool) {
    const MultiplierCase& c = GetParam();
    // Written before open(), so that the level starts with this upgrade already stored. The
    // multiplier is the third field.
    sandbox->writeFile("/upgrade.jv", std::string("0;0;") + c.stored + ";0");
    std::vector<GameObject*> row;
    open([&row](TestLevel& l) {
        l.ground(-10, 80);
        l.pool(3);
        row = l.candies({4.0f, 0.5f, 0.0f}, 4, 1.5f);
        l.player(0);
    });
    // Fetched after open(), because the pool is made by the lambda that open() runs.
    ObjectPool& pool = *ObjectPool::Current;

    // Waits for a change and not for a positive count, since level -5 has the factor -4 and counts
    // downwards. A level of -1 would have the factor 0 and the wait would never be met, so such a
    // row needs another condition.
    ASSERT_TRUE(runUntil([&] { return Score::Instance().GetCurrentCandiesCount() != 0; }));
    // Read at the first contact, while the effect is still out of the pool and sits where the
    // first candy was.
    GameObject* shown = row[0]->getComponent<EffectScript>()->CurrentEffect();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_EQ(shown->name(), "EffectStars");
    EXPECT_EQ(shown->transform().position(), (engine::Vec3{4.0f, 0.5f, 0.0f}));
    // One of the three effects is in use. The next candy is 1.5 units further on and has not been
    // reached yet.
    EXPECT_EQ(pool.freeCount(0), 2u);

    // The last candy lies 4.5 units after the first, which takes about 0.56 seconds at a speed of
    // 8, so one second covers the whole row.
    runFor(1.0f);
    EXPECT_EQ(Score::Instance().GetCurrentCandiesCount(), c.fourCandies);
    // The shop's card promises the factor the run multiplies by.
    EXPECT_EQ(UpgradeGuiManager::effectAt(UpgradeType::multipler, std::stoi(c.stored)),
              "\u00d7" + std::to_string(c.factor));
    // One sound per candy, whatever the factor, even in the rows where the count is already
    // clamped.
    EXPECT_EQ(sounds("Coin"), 4);
    for (GameObject* candy : row) {
        EXPECT_FALSE(rendererOn(*candy));
        EXPECT_FALSE(colliderOn(*candy));
        EXPECT_TRUE(burst(*candy));
    }
    // Gives the last effect time to end. All three being free again shows that the effects were
    // returned and not lost after use.
    runFor(0.6f);
    EXPECT_EQ(pool.freeCount(0), 3u);
}

// The factor is the stored level plus one, whatever the file holds (a
// stored 9 once multiplied by 5 while the shop's card said x10); the count
// stops at the ends of an int instead of overflowing.
INSTANTIATE_TEST_SUITE_P(MultiplierLevel, CandyTest,
                         ::testing::Values(MultiplierCase{"0", 1, 4}, MultiplierCase{"2", 3, 12},
                                           MultiplierCase{"4", 5, 20}, MultiplierCase{"9", 10, 40},
                                           MultiplierCase{"-5", -4, -16},
                                           MultiplierCase{"2147483646", 2147483647, 2147483647},
                                           MultiplierCase{"2147483647", 2147483647, 2147483647},
                                           MultiplierCase{"-2147483648", -2147483647,
                                                          std::numeric_limits<int>::min()}));

// --- creatures ---

struct CreatureCase {
    const char* name;
    const char* tag;
    // The defaults describe an unshielded creature on the ground that the player survives, so a
    // row names only what differs.
    bool inAir = false;
    bool shielded = false;
    bool kills = false;
};

class CreatureTest : public PlayerSceneWith<::testing::TestWithParam<CreatureCase>> {};

// Two outcomes share one body: a killing creature is left visible and uncounted, while a stomped
// one is hidden, counted and throws the player upwards. The table shows that the shield or a fall
// from above decides this for "Enemy", but neither helps against "EnemyTeren".
TEST_P(CreatureTest, KillsOrIsStomped) {
    const CreatureCase c = GetParam();
    GameObject* creature = nullptr;
    open([&](TestLevel& l) {
        l.ground(-10, 80);
        creature = &l.creature(c.tag, {c.inAir ? 0.0f : 4.0f, 0.5f, 0.0f});
        // In the air: dropped onto the creature from above.
        l.player(0, c.inAir ? 3.0f : 0.0f);
    });
    // The shield is switched on before the run is advanced to the contact, since it has to be
    // active when the creature is touched.
    if (c.shielded) {
        GameManager::Instance().ActiveShield();
    }
    // Taken before the contact, so the expected height rests on where the creature stood and not
    // on anything the stomp does to it.
    const float top = creature->transform().position().y;
    // Stops at the contact itself. Running on would move the player away from the height that is
    // checked below.
    ASSERT_TRUE(runUntil([&] { return !colliderOn(*creature); }, 200));

    if (c.kills) {
        EXPECT_TRUE(character().IsDead());
        EXPECT_EQ(GameManager::Instance().CurrentDeadAnimation(), DeadAnimation::normal);
        EXPECT_EQ(Score::Instance().GetCurrentMonsterCount(), 0);
        EXPECT_TRUE(rendererOn(*creature));
        EXPECT_FALSE(burst(*creature));
        return;
    }
    // Stomped: set 3 units above the creature and launched with 2000.
    EXPECT_FLOAT_EQ(position().y, top + 3.0f);
    // The height is set during the contact, but the launch force acts only in the next physics
    // step, so the velocity is read one step later.
    nextStep();
    // 2000 / 2.5 * 0.02 - 9.81 * 0.02 = 15.8038. The sum has no term for an earlier fall, so a
    // dropped player must lose its downward speed before the launch.
    EXPECT_NEAR(velocity().y, 2000.0f / kMass * 0.02f - kGravity * 0.02f, 1e-3f);
    EXPECT_FALSE(character().IsDead());
    EXPECT_EQ(Score::Instance().GetCurrentMonsterCount(), 1);
    EXPECT_FALSE(rendererOn(*creature));
    EXPECT_FALSE(partRendererOn(*creature));
    EXPECT_TRUE(burst(*creature));
    EXPECT_EQ(sounds("Explosion"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, CreatureTest,
    ::testing::Values(
        CreatureCase{.name = "EnemyOnTheGround", .tag = "Enemy", .kills = true},
        CreatureCase{.name = "EnemyOnTheGroundShielded", .tag = "Enemy", .shielded = true},
        CreatureCase{.name = "EnemyInTheAir", .tag = "Enemy", .inAir = true},
        CreatureCase{
            .name = "EnemyInTheAirShielded", .tag = "Enemy", .inAir = true, .shielded = true},
        CreatureCase{
            .name = "EnemyTerenShielded", .tag = "EnemyTeren", .shielded = true, .kills = true},
        CreatureCase{.name = "EnemyTerenInTheAirShielded",
                     .tag = "EnemyTeren",
                     .inAir = true,
                     .shielded = true,
                     .kills = true},
        CreatureCase{.name = "ValecShielded", .tag = "Valec", .shielded = true, .kills = true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- hazards ---

struct HazardCase {
    const char* tag;
    bool shielded = false;
    bool kills = false;
    // The three flags are separate because hazards differ: "Laser" hides itself and its "Part"
    // child, "BombaMala" hides only itself, and "BombaRetazEnemy" loses its collider and scale but
    // keeps both renderers enabled.
    bool colliderOff = false;
    bool rendererOff = false;
    bool allRenderersOff = false;
    bool active = false;  // "Active" fired on it
    bool bursts = false;
};

class HazardTest : public PlayerSceneWith<::testing::TestWithParam<HazardCase>> {};

// Every property is checked in every row, so a flag left at false asserts that the hazard does not
// do that thing. A shielded "BombaRetaz" row, for example, demands that nothing about it changes.
TEST_P(HazardTest, ActsAsItsTagSays) {
    const HazardCase c = GetParam();
    GameObject* hazard = nullptr;
    open([&](TestLevel& l) {
        l.ground(-10, 80);
        std::string tag = c.tag;
        if (tag == "Laser") {
            hazard = &l.laser({4.0f, 3.0f, 0.0f});
        } else if (tag == "HviezdicaPohybliva") {
            hazard = &l.creature(tag, {4.0f, 0.5f, 0.0f}, layer::kHazard);
        } else {
            hazard = &l.bomb(tag, {4.0f, 0.5f, 0.0f});
        }
        l.player(0);
    });
    if (c.shielded) {
        GameManager::Instance().ActiveShield();
    }
    // Runs for a fixed time because a shielded bomb keeps its collider on and gives no event to
    // wait for. One second at speed 8 covers 8 units, well past the hazard at 4.
    runFor(1.0f);

    EXPECT_EQ(character().IsDead(), c.kills);
    if (c.kills) {
        // The laser has a death animation of its own. The checks below require one of the two to
        // be set and the other to stay off.
        bool lightning = std::string(c.tag) == "Laser";
        EXPECT_EQ(GameManager::Instance().CurrentDeadAnimation(),
                  lightning ? DeadAnimation::blesk : DeadAnimation::normal);
        EXPECT_EQ(animator().getBool("dead_blesk_status"), lightning);
        EXPECT_EQ(animator().triggerCount("dead_blesk"), lightning ? 1 : 0);
        EXPECT_EQ(animator().getBool("dead"), !lightning);
    }
    EXPECT_EQ(colliderOn(*hazard), !c.colliderOff);
    EXPECT_EQ(rendererOn(*hazard), !c.rendererOff);
    EXPECT_EQ(partRendererOn(*hazard), !c.allRenderersOff);
    EXPECT_EQ(fired(*hazard, "Active"), c.active ? 1 : 0);
    EXPECT_EQ(burst(*hazard), c.bursts);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, HazardTest,
    ::testing::Values(
        HazardCase{.tag = "Laser",
                   .kills = true,
                   .colliderOff = true,
                   .rendererOff = true,
                   .allRenderersOff = true},
        HazardCase{.tag = "Laser",
                   .shielded = true,
                   .colliderOff = true,
                   .rendererOff = true,
                   .allRenderersOff = true},
        HazardCase{.tag = "BombaRetaz", .colliderOff = true, .active = true},
        HazardCase{.tag = "BombaRetaz", .shielded = true},
        HazardCase{.tag = "BombaRetazEnemy", .kills = true, .colliderOff = true, .bursts = true},
        HazardCase{.tag = "BombaRetazEnemy", .shielded = true},
        HazardCase{.tag = "BombaMala",
                   .kills = true,
                   .colliderOff = true,
                   .rendererOff = true,
                   .bursts = true},
        HazardCase{.tag = "BombaMala", .shielded = true},
        HazardCase{.tag = "HviezdicaPohybliva", .colliderOff = true, .active = true}),
    [](const auto& info) {
        // Several tags appear both with and without the shield, and GoogleTest needs unique names
        // within a suite, so the suffix tells the two rows apart.
        return std::string(info.param.tag) + (info.param.shielded ? "Shielded" : "");
    });

// --- power-ups ---

TEST_F(ContactTest, PowerUpsSwitchOnAndTheMagnetOverTheShieldEndsItsProtection) {
    GameObject* shield = nullptr;
    GameObject* magnet = nullptr;
    open([&](TestLevel& l) {
        l.ground(-10, 80);
        l.pool();
        shield = &l.shieldPickup({3.0f, 0.5f, 0.0f});
        magnet = &l.magnetPickup({6.0f, 0.5f, 0.0f});
        l.creature("Enemy", {10.0f, 0.5f, 0.0f});
        l.player(0);
    });
    ASSERT_TRUE(runUntil([&] { return !colliderOn(*shield); }));
    EXPECT_EQ(GameManager::Instance().CurrentPlayMod(), PlayMod::Shield);
    EXPECT_EQ(sounds("Shield"), 1);
    EXPECT_FALSE(rendererOn(*shield));
    EXPECT_TRUE(burst(*shield));
    EXPECT_TRUE(player().findChild(kShieldSystem)->activeSelf());

    ASSERT_TRUE(runUntil([&] { return !colliderOn(*magnet); }));
    EXPECT_EQ(GameManager::Instance().CurrentPlayMod(), PlayMod::Magnet);
    EXPECT_EQ(sounds("Magnet"), 1);
    EXPECT_FALSE(rendererOn(*magnet));
    EXPECT_TRUE(burst(*magnet));
    EXPECT_TRUE(player().findChild(kMagnetSystem)->activeSelf());
    // The shield's child object is still active although the mode is now Magnet. Protection
    // follows the play mode, not this object, as the death below shows.
    EXPECT_TRUE(player().findChild(kShieldSystem)->activeSelf());

    ASSERT_TRUE(runUntil([&] { return character().IsDead(); }));
    EXPECT_EQ(Score::Instance().GetCurrentMonsterCount(), 0);
}

// --- springs ---

struct SpringCase {
    SpringKind kind;
    float vx;  // right after the contact
    float vy;  // after the launch's physics step
    // Whether the contact puts the player at the spring's height. False only leaves the height
    // unchecked.
    bool movesToTheSpring = false;
    // Dropped onto a spring hanging in the air, so that nothing stops a push downwards.
    bool fromAbove = false;
};

class SpringTest : public PlayerSceneWith<::testing::TestWithParam<SpringCase>> {};

// Horizontal speed is set during the contact and read at once, while the vertical launch is a
// force and shows only after the next step. Swapping the two reads would mix in other changes.
TEST_P(SpringTest, Launches) {
    const SpringCase c = GetParam();
    GameObject* spring = nullptr;
    open([&](TestLevel& l) {
        l.ground(-10, 80);
        spring = &l.spring(c.kind, c.fromAbove ? 0.0f : 4.0f, c.fromAbove ? 3.0f : 0.0f);
        l.player(0, c.fromAbove ? 6.0f : 0.0f);
    });
    // The sound serves as the signal of the contact, since the springs' colliders are not looked
    // at here.
    ASSERT_TRUE(runUntil([&] { return sounds("Spring") == 1; }));
    EXPECT_EQ(fired(*spring, "Jump"), 1);
    if (c.movesToTheSpring) {
        EXPECT_FLOAT_EQ(position().y, spring->transform().position().y);
    }
    EXPECT_NEAR(velocity().x, c.vx, 1e-3f);
    nextStep();
    EXPECT_NEAR(velocity().y, c.vy, 1e-3f);
}

constexpr float kStepGravity = kGravity * 0.02f;
// The vertical speed one step after a force, starting from rest: 2200 gives 17.6 - 0.1962 =
// 17.4038 and -3000 gives -24 - 0.1962 = -24.1962. A launch that kept the earlier vertical speed
// would miss these values.
constexpr float launch(float force) {
    return force / kMass * 0.02f - kStepGravity;
}

// "SpringRight" is the one row with a sideways push: 8 + 22 / 2.5 = 16.8, with no step time in it,
// and no vertical speed because the player stays on the ground. "SpringUp2" halves the run to 4
// and "SpringBack" turns it to -8.
INSTANTIATE_TEST_SUITE_P(Kinds, SpringTest,
                         ::testing::Values(SpringCase{.kind = SpringKind::Spring,
                                                      .vx = kRunSpeed,
                                                      .vy = launch(2200.0f),
                                                      .movesToTheSpring = true},
                                           SpringCase{.kind = SpringKind::SpringRight,
                                                      .vx = kRunSpeed + 22.0f / kMass,
                                                      .vy = 0.0f},
                                           SpringCase{.kind = SpringKind::SpringUp,
                                                      .vx = kRunSpeed,
                                                      .vy = launch(3000.0f),
                                                      .movesToTheSpring = true},
                                           SpringCase{.kind = SpringKind::SpringUp2,
                                                      .vx = kRunSpeed * 0.5f,
                                                      .vy = launch(4700.0f),
                                                      .movesToTheSpring = true},
                                           SpringCase{.kind = SpringKind::SpringDown,
                                                      .vx = 0.0f,
                                                      .vy = launch(-3000.0f),
                                                      .movesToTheSpring = true,
                                                      .fromAbove = true},
                                           SpringCase{.kind = SpringKind::SpringBack,
                                                      .vx = -kRunSpeed,
                                                      .vy = launch(1000.0f),
                                                      .movesToTheSpring = true}),
                         [](const auto& info) { return std::string(springTag(info.param.kind)); });

// --- the finish ---

TEST_F(ContactTest, TheFinishWinsOnceAndContactsGoOnAfterTheWin) {
    open([](TestLevel& l) {
        l.ground(-10, 80);
        l.finish(5);
        l.finish(8);
        l.candy({12.0f, 0.5f, 0.0f});
        l.creature("EnemyTeren", {16.0f, 0.5f, 0.0f});
        l.player(0);
    });
    ASSERT_TRUE(runUntil([&] { return sounds("Winner") == 2; }));
    EXPECT_EQ(announced(GameStatus::Win), 1);
    EXPECT_TRUE(character().IsWin());

    // Input no longer moves the character: the speed rule is off too.
    body().setVelocity({5.0f, 0.0f});
    // The speed was just set to 5, which differs from the run speed of 8, so a rule still holding
    // the run speed would show in the check after two frames.
    control().Jump();
    frames(2);
    EXPECT_FLOAT_EQ(velocity().x, 5.0f);
    EXPECT_EQ(sounds("Jump"), 0);

    // At 5 units per second, three seconds are enough to pass the candy at 12 and the creature at
    // 16. The candy still counts, but the creature, which kills even a shielded player during a
    // run, no longer does.
    runFor(3.0f);
    EXPECT_EQ(Score::Instance().GetCurrentCandiesCount(), 1);
    EXPECT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Win);
    EXPECT_FALSE(character().IsDead());
    // A death announced after the win changes nothing either.
    character().Instance_Status(GameStatus::Dead);
    EXPECT_FALSE(character().IsDead());
    EXPECT_EQ(sounds("Contact"), 0);
}

// --- the sides of blocks ---

enum class Block { GroundSide, Platform2Side, Top, Slope };
// Indexed by the value of Block, so the names must stay in the order of the enumerators.
const char* const kBlockNames[] = {"GroundSide", "Platform2Side", "Top", "Slope"};

class BlockTest : public PlayerSceneWith<::testing::TestWithParam<std::tuple<Block, bool>>> {};

// Running into an upright side is deadly, while landing on a top or climbing a slope is not,
// although all four are solid ground.
TEST_P(BlockTest, OnlyAHorizontalSideKills) {
    const auto [block, kills] = GetParam();
    open([block = block](TestLevel& l) {
        l.ground(-10, 80);
        switch (block) {
            case Block::GroundSide:
                l.ground(8, 10, 2.0f, 2.0f);
                break;
            case Block::Platform2Side:
                l.ground(8, 10, 2.0f, 2.0f, "Platform2");
                break;
            case Block::Top:
                l.ground(4, 40, 1.0f, 1.0f);
                break;
            case Block::Slope:
                l.ramp(6, 14, 0.0f, 4.0f);
                l.ground(14, 60, 4.0f, 4.0f);
                break;
        }
        // Dropped onto its block for the top.
        l.player(block == Block::Top ? 6.0f : 0.0f, block == Block::Top ? 4.0f : 0.0f);
    });
    // Three seconds at speed 8 are about 24 units, enough to reach the side at 8 or to get beyond
    // 20 on the top and the slope.
    runFor(3.0f);
    EXPECT_EQ(character().IsDead(), kills);
    EXPECT_EQ(announced(GameStatus::Dead), kills ? 1 : 0);
    // Being alive is not enough: a player stuck against the block would also survive, so it must
    // have kept running.
    if (!kills) {
        EXPECT_GT(position().x, 20.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockTest,
    ::testing::Values(std::tuple(Block::GroundSide, true), std::tuple(Block::Platform2Side, true),
                      std::tuple(Block::Top, false), std::tuple(Block::Slope, false)),
    [](const auto& info) {
        return std::string(kBlockNames[static_cast<int>(std::get<0>(info.param))]);
    });

// Both animators are disabled while the level is built, so finding them enabled at the end can
// only come from the run. The player lands on the first platform and reaches the second object at
// 18 within the 2.5 seconds.
TEST_F(ContactTest, TouchedPlatformsStartTheirAnimation) {
    GameObject* platform = nullptr;
    GameObject* swing = nullptr;
    open([&](TestLevel& l) {
        l.ground(-10, 80);
        platform = &l.ground(4, 12, 1.0f, 1.0f, "Platform");
        platform->setLayer(layer::kGround);
        platform->addComponent<engine::Animator>().setEnabled(false);
        swing = &l.creature("Platform2", {18.0f, 0.5f, 0.0f}, layer::kHazard);
        swing->getComponent<engine::Animator>()->setEnabled(false);
        l.player(6, 2.0f);
    });
    runFor(2.5f);
    EXPECT_TRUE(platform->getComponent<engine::Animator>()->enabled());
    EXPECT_TRUE(swing->getComponent<engine::Animator>()->enabled());
    EXPECT_FALSE(character().IsDead());
}

// --- the handler ---

TEST_F(ContactTest, AContactWhileTheRunIsLostClosesTheHandlerForGood) {
    open([](TestLevel& l) {
        l.ground(-10, 80);
        l.creature("EnemyTeren", {4.0f, 0.5f, 0.0f});
        l.player(0);
    });
    ASSERT_TRUE(runUntil([&] { return character().IsDead(); }));
    runFor(1.0f);
    // Reads the player's position at each call, so the second candy is placed where the player is
    // by then.
    auto candyOnThePlayer = [&] { return &level->candy({position().x, position().y, 0.0f}); };

    candyOnThePlayer();
    runFor(0.2f);
    EXPECT_TRUE(contacts().IsBlocked());
    EXPECT_EQ(Score::Instance().GetCurrentCandiesCount(), 0);

    // Puts the run back into play, which leaves the blocked handler as the reason why the second
    // candy is not counted.
    GameManager::Instance().Play();
    candyOnThePlayer();
    runFor(0.2f);
    EXPECT_EQ(Score::Instance().GetCurrentCandiesCount(), 0);
}

// An object that lacks a part skips that step and the handler stays open.
struct BareCase {
    const char* tag;
    bool colliderOff = false;
    // A null pointer means that the row makes no claim about sounds, not that the contact must be
    // silent.
    const char* sound;
};

class BareObjectTest : public PlayerSceneWith<::testing::TestWithParam<BareCase>> {};

// The object has nothing but a tag, a position and a trigger collider: no renderer, animator,
// effect or "Part" child. Steps that need those must be passed over without an error being logged,
// while the remaining ones, such as the sound, still happen.
TEST_P(BareObjectTest, SkipsTheMissingPartsAndLeavesTheHandlerOpen) {
    const BareCase c = GetParam();
    GameObject* bare = nullptr;
    open([&](TestLevel& l) {
        l.ground(-10, 80);
        bare = &l.scene().createObject("Bare");
        bare->setTag(c.tag);
        bare->transform().setPosition({4.0f, 0.5f, 0.0f});
        auto& box = bare->addComponent<engine::BoxCollider2D>();
        box.setTrigger(true);
        l.player(0);
    });
    runFor(1.0f);
    // Checked for the deadly tags as well: the contact that kills happens while the run is still
    // on, so it does not close the handler.
    EXPECT_FALSE(contacts().IsBlocked());
    EXPECT_TRUE(sandbox->errors().empty());
    // For rows that leave colliderOff at false, such as the springs and "Finish", the collider has
    // to stay enabled after the contact.
    EXPECT_EQ(bare->getComponent<engine::Collider2D>()->enabled(), !c.colliderOff);
    if (c.sound != nullptr) {
        EXPECT_EQ(sounds(c.sound), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tags, BareObjectTest,
    ::testing::Values(BareCase{.tag = "Point", .colliderOff = true, .sound = "Coin"},
                      BareCase{.tag = "Enemy", .colliderOff = true, .sound = nullptr},
                      BareCase{.tag = "EnemyTeren", .colliderOff = true, .sound = "Contact"},
                      BareCase{.tag = "Magnet", .colliderOff = true, .sound = "Magnet"},
                      BareCase{.tag = "Shield", .colliderOff = true, .sound = "Shield"},
                      BareCase{.tag = "Finish", .sound = "Winner"},
                      BareCase{.tag = "Spring", .sound = "Spring"},
                      BareCase{.tag = "SpringRight", .sound = "Spring"},
                      BareCase{.tag = "Laser", .colliderOff = true, .sound = "Contact"},
                      BareCase{.tag = "BombaRetaz", .colliderOff = true, .sound = nullptr},
                      BareCase{.tag = "BombaRetazEnemy", .colliderOff = true, .sound = "Contact"},
                      BareCase{.tag = "BombaMala", .colliderOff = true, .sound = "Contact"},
                      BareCase{.tag = "Platform2", .sound = nullptr},
                      BareCase{.tag = "HviezdicaPohybliva", .colliderOff = true, .sound = nullptr}),
    [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
}  // namespace velmora::test
