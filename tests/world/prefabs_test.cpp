// The level's templates keep the contract the contact handling relies on
// (tags, layers, triggers, art), and their animations do what the level
// expects of them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/engine/scene.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "scenes/hazard_prefabs.hpp"
#include "scenes/world_prefabs.hpp"
#include "world/camera_follow.hpp"
#include "world/delo.hpp"
#include "world/scroll_back_ground.hpp"
#include "world_fixture.hpp"

namespace velmora {
namespace {

using engine::Animator;
using engine::Collider2D;
using engine::GameObject;
using engine::PrefabRef;
using engine::Rigidbody2D;
using engine::Scene;
using engine::SpriteRenderer;
using engine::Vec3;

// Instantiates the level's templates in a test scene and checks what other code depends on, first
// as a table of fixed properties and then by letting the scene run. The table test compares each
// fresh object with its row and runs no frames of its own. The behaviour tests place templates in
// the open callback, let time pass to show that nothing happens too early, set off the animation
// or the scrolling, and check the result at chosen moments. Where contact matters, a slow ball
// with a trigger log stands in for the player. The times and distances in these tests depend on
// the templates' own animation lengths and sizes, so a change to one may need a change to the
// other.
struct ContractCase {
    // Serves twice: as the name the instantiated object must carry and as the suffix of the
    // generated test's name. It must therefore be unique in the table and hold only characters
    // GoogleTest accepts there, which rules out spaces and dashes.
    const char* name;
    PrefabRef prefab;
    const char* tag;
    int layer;
    const char* art;
    bool trigger = false;  // of the first collider, the one a contact switches off

    friend void PrintTo(const ContractCase& c, std::ostream* os) { *os << c.name; }
};

class PrefabContractTest : public testing::WorldTest,
                           public ::testing::WithParamInterface<ContractCase> {};

TEST_P(PrefabContractTest, CarriesItsTagLayerArtAndCollider) {
    const ContractCase& c = GetParam();
    GameObject* o = nullptr;
    // The pointer is set inside the callback and used only after open has returned. The scene owns
    // the object, so nothing here deletes it.
    open([&](Scene& s) { o = &s.instantiate(*c.prefab, {}); });
    EXPECT_EQ(o->name(), c.name);
    EXPECT_EQ(o->tag(), c.tag);
    EXPECT_EQ(o->layer(), c.layer);
    // The sprite may sit on a child, so the search includes the children, while the collider below
    // is looked up on the object itself. Both lookups are asserted before use, because a failed
    // ASSERT leaves the test body and so prevents a null dereference.
    const auto* sprite = o->getComponentInChildren<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->art, c.art);
    const auto* collider = o->getComponent<Collider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->isTrigger(), c.trigger);
}

// The rows use designated initializers, which must follow the order in which the fields are
// declared. Rows that leave out trigger get false: the two platforms, the restart crate and the
// ground must be solid. GoogleTest evaluates this list when it registers the tests, so the
// templates are built before any fixture's SetUp has run and must not rely on an open scene.
INSTANTIATE_TEST_SUITE_P(Templates, PrefabContractTest,
                         ::testing::Values(ContractCase{.name = "Hviezdica",
                                                        .prefab = hviezdicaPrefab(),
                                                        .tag = "EnemyTeren",
                                                        .layer = layer::kHazard,
                                                        .art = "cannonball",
                                                        .trigger = true},
                                           ContractCase{.name = "Kamen",
                                                        .prefab = kamenPrefab(),
                                                        .tag = "EnemyTeren",
                                                        .layer = layer::kHazard,
                                                        .art = "stone",
                                                        .trigger = true},
                                           ContractCase{.name = "Valec",
                                                        .prefab = valecPrefab(),
                                                        .tag = "Valec",
                                                        .layer = layer::kHazard,
                                                        .art = "roller",
                                                        .trigger = true},
                                           ContractCase{.name = "Pavuk",
                                                        .prefab = pavukPrefab(),
                                                        .tag = "EnemyTeren",
                                                        .layer = layer::kEnemy,
                                                        .art = "spider",
                                                        .trigger = true},
                                           ContractCase{.name = "Enemy",
                                                        .prefab = enemyPrefab(),
                                                        .tag = "Enemy",
                                                        .layer = layer::kEnemy,
                                                        .art = "enemy",
                                                        .trigger = true},
                                           ContractCase{
                                               .name = "EnemyTeren",
                                               .prefab = enemyTerenPrefab({}, layer::kPoint),
                                               .tag = "EnemyTeren",
                                               .layer = layer::kPoint,
                                               .art = "enemyTeren",
                                               .trigger = true},
                                           ContractCase{.name = "Mucha",
                                                        .prefab = muchaPrefab(),
                                                        .tag = "Enemy",
                                                        .layer = layer::kEnemy,
                                                        .art = "fly",
                                                        .trigger = true},
                                           ContractCase{.name = "BombaRetaz",
                                                        .prefab = bombaRetazPrefab(),
                                                        .tag = "BombaRetaz",
                                                        .layer = layer::kHazard,
                                                        .art = "bombChain",
                                                        .trigger = true},
                                           ContractCase{.name = "BombaRetazEnemy",
                                                        .prefab = bombaRetazEnemyPrefab(),
                                                        .tag = "BombaRetazEnemy",
                                                        .layer = layer::kHazard,
                                                        .art = "bombChainEnemy",
                                                        .trigger = true},
                                           ContractCase{.name = "BombaMala",
                                                        .prefab = bombaMalaPrefab(),
                                                        .tag = "BombaMala",
                                                        .layer = layer::kHazard,
                                                        .art = "bombSmall",
                                                        .trigger = true},
                                           ContractCase{.name = "Laser",
                                                        .prefab = laserPrefab(),
                                                        .tag = "Laser",
                                                        .layer = layer::kHazard,
                                                        .art = "laser",
                                                        .trigger = true},
                                           ContractCase{.name = "HviezdicaPohybliva",
                                                        .prefab = hviezdicaPohyblivaPrefab(),
                                                        .tag = "HviezdicaPohybliva",
                                                        .layer = layer::kHazard,
                                                        .art = "movingStar",
                                                        .trigger = true},
                                           ContractCase{.name = "Platform",
                                                        .prefab = platformPrefab(),
                                                        .tag = "Platform",
                                                        .layer = layer::kGround,
                                                        .art = "platform"},
                                           ContractCase{.name = "Platform2",
                                                        .prefab = platform2Prefab(),
                                                        .tag = "Platform2",
                                                        .layer = layer::kGround,
                                                        .art = "platform2"},
                                           ContractCase{.name = "RestartCrate",
                                                        .prefab = restartCratePrefab(),
                                                        .tag = "Untagged",
                                                        .layer = layer::kDefault,
                                                        .art = "ground"},
                                           ContractCase{.name = "HintZone",
                                                        .prefab = hintZonePrefab(HintType::jump),
                                                        .tag = "Untagged",
                                                        .layer = layer::kZone,
                                                        .art = "hintZone",
                                                        .trigger = true},
                                           ContractCase{.name = "Ground",
                                                        .prefab = groundPrefab(),
                                                        .tag = "Ground",
                                                        .layer = layer::kGround,
                                                        .art = "ground"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Notes every trigger its object meets, by the other side's tag.
class TriggerLog : public engine::Component {
  public:
    // Adds one entry per enter event, so a test that compares the whole list checks the number of
    // contacts as well as the tag.
    void onTriggerEnter2D(Collider2D& other) override { tags.push_back(other.gameObject().tag()); }
    std::vector<std::string> tags;
};

class PrefabBehaviourTest : public testing::WorldTest {
  protected:
    // A weightless ball, noting its triggers. It creeps along, as a resting
    // body falls asleep and a sleeping body meets no new static trigger.
    static TriggerLog& target(Scene& s, Vec3 at) {
        GameObject& o = addPlayer(s, at);
        auto& body = o.addComponent<Rigidbody2D>();
        body.setGravityScale(0.0f);
        // At 0.05 units a second the ball drifts only 0.1 units in the longest run that uses it, 2
        // seconds. That is little against its radius of 0.5, so the distances chosen in the tests
        // still hold.
        body.setVelocity({0.0f, 0.05f});
        o.addComponent<engine::CircleCollider2D>().radius = 0.5f;
        return o.addComponent<TriggerLog>();
    }
};

TEST_F(PrefabBehaviourTest, TheCannonsStarReachesThePlayerAsADeadlyTrigger) {
    TriggerLog* log = nullptr;
    open([&](Scene& s) {
        s.instantiate(*deloPrefab(), {0.0f, 0.0f, 0.0f});
        // The ball is to the left because the cannon fires leftwards, and 30 units away is inside
        // the 40-unit range at which the cannon wakes.
        log = &target(s, {-30.0f, 0.0f, 0.0f});
    });
    // The flight takes about one second, so two seconds leave room for the wake-up and the launch,
    // and the star, which lives 4.5 seconds, has not yet expired. The single expected entry also
    // means that the star counts once while passing through the ball.
    runFor(2.0f);  // 30 units at 30 units a second
    EXPECT_EQ(log->tags, std::vector<std::string>{"EnemyTeren"});
}

TEST_F(PrefabBehaviourTest, AChainBombGoesOffOnActiveAndItsBlastShowsForAMoment) {
    GameObject* bomb = nullptr;
    TriggerLog* log = nullptr;
    open([&](Scene& s) {
        bomb = &s.instantiate(*bombaRetazPrefab(), {0.0f, 0.0f, 0.0f});
        // With a radius of 0.5 the ball reaches in to x = 1.3. The bomb's own trigger must end
        // short of that and the blast's must extend past it, otherwise either the empty log before
        // the explosion or the single entry after it would fail.
        log = &target(s, {1.8f, 0.0f, 0.0f});  // outside the bomb, inside its blast
    });
    GameObject* blast = bomb->findChild("BombaRetazEnemy");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->tag(), "BombaRetazEnemy");
    // Half a second without a trigger shows that the bomb neither explodes by itself nor touches
    // the ball. The blast appears only after this wait, which is why the ball must still be awake
    // by then.
    runFor(0.5f);
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_TRUE(log->tags.empty());

    bomb->getComponent<Animator>()->setTrigger("Active");
    // The first check must fall while the blast is showing and the second, 0.8 seconds after the
    // trigger, once it has been hidden again. Changing the length of the explosion animation can
    // move either moment.
    runFor(0.3f);
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_FALSE(bomb->findChild("Bomb")->activeSelf()) << "the bomb itself is gone";
    EXPECT_EQ(log->tags, std::vector<std::string>{"BombaRetazEnemy"});
    runFor(0.5f);
    EXPECT_FALSE(blast->activeSelf());
}

TEST_F(PrefabBehaviourTest, PlatformsHoldStillUntilTheirAnimationIsEnabled) {
    GameObject* platform = nullptr;
    GameObject* lift = nullptr;
    open([&](Scene& s) {
        // The arguments give the size, the travel and the period in seconds. The travel is added
        // to the place where the template is put: 10 + 8 = 18 for the platform's x and 2 + 6 = 8
        // for the lift's y.
        platform = &s.instantiate(*platformPrefab({6, 1}, {8, 0}, 4.0f), {10.0f, 2.0f, 0.0f});
        lift = &s.instantiate(*platform2Prefab({6, 1}, {0, 6}, 4.0f), {30.0f, 2.0f, 0.0f});
    });
    // The animators are still disabled here, so the positions must match exactly. This second must
    // not count toward the cycle either: if it did, the check after 120 frames would land 3
    // seconds into a 4-second period instead of at the far end.
    runFor(1.0f);
    EXPECT_EQ(platform->transform().position(), Vec3(10.0f, 2.0f, 0.0f));
    EXPECT_EQ(lift->transform().position(), Vec3(30.0f, 2.0f, 0.0f));

    platform->getComponent<Animator>()->setEnabled(true);
    lift->getComponent<Animator>()->setEnabled(true);
    // At 60 frames a second, 120 frames are 2 seconds of the 4-second period. The tolerance of 0.2
    // allows for the animation being a frame or so off the exact turning point.
    frames(120);  // half the period: the far end
    EXPECT_NEAR(platform->transform().position().x, 18.0f, 0.2f);
    EXPECT_NEAR(lift->transform().position().y, 8.0f, 0.2f);
    frames(120);  // and back where the level put them
    EXPECT_NEAR(platform->transform().position().x, 10.0f, 0.2f);
    EXPECT_NEAR(lift->transform().position().y, 2.0f, 0.2f);
}

TEST_F(PrefabBehaviourTest, AMovingStarFliesOffOnActive) {
    GameObject* star = nullptr;
    open([&](Scene& s) { star = &s.instantiate(*hviezdicaPohyblivaPrefab(), {5.0f, 1.0f, 0.0f}); });
    // Exact equality is meant: until the trigger is set, the idle animation must not shift the
    // star from the height it was given.
    runFor(0.5f);
    EXPECT_EQ(star->transform().position().y, 1.0f);
    star->getComponent<Animator>()->setTrigger("Active");
    runFor(1.0f);
    // From a height of 1, the star must climb more than 7 units within a second of the trigger.
    EXPECT_GT(star->transform().position().y, 8.0f);
}

TEST_F(PrefabBehaviourTest, CameraAndBackgroundComeWiredUp) {
    GameObject* cam = nullptr;
    GameObject* background = nullptr;
    open([&](Scene& s) {
        cam = &s.instantiate(*cameraPrefab(), {0.0f, 0.0f, -10.0f});
        background = &s.instantiate(*backgroundPrefab(), {});
    });
    EXPECT_EQ(cam->name(), "Main Camera");
    EXPECT_NE(cam->getComponent<CameraFollow>(), nullptr);

    auto* scroll = background->getComponent<ScrollBackGround>();
    ASSERT_NE(scroll, nullptr);
    // Each layer is found by name, and its art carries the same name, so renaming a child or its
    // art breaks this loop. The assertion stops the test at the first missing layer and prints
    // which one it was.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "background" + std::to_string(i);
        const GameObject* layer = background->findChild(name);
        ASSERT_NE(layer, nullptr) << name;
        EXPECT_EQ(layer->getComponent<SpriteRenderer>()->art, name);
    }
    // Compares addresses: the scroller must refer to the renderer of this very child, not just to
    // one with the same art.
    EXPECT_EQ(scroll->background0.get(),
              background->findChild("background0")->getComponent<SpriteRenderer>());
    scroll->Offset = 100.0f;
    // Two frames last about 0.033 seconds, enough for at least one 0.02-second physics step, which
    // is when the layers are recomputed.
    frames(2);
    // At a progress of 100 the default ratios 0.02, 0.04, 2 and 4 give 2, 4, 200 and 400. The
    // first layer shifts its texture while the other three move their transforms. The background
    // was placed at the origin.
    EXPECT_FLOAT_EQ(scroll->background0->mainTextureOffset().x, 2.0f);
    EXPECT_FLOAT_EQ(background->findChild("background1")->transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(background->findChild("background2")->transform().position().x, 200.0f);
    EXPECT_FLOAT_EQ(background->findChild("background3")->transform().position().x, 400.0f);
}

}  // namespace
}  // namespace velmora
