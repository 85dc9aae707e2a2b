// The magnet's pull on a level built in code: only candies ("Point") on the
// "Point" layer while the magnet is on, at 45 units per second within 10
// units and 30 beyond; creatures on that layer at 10, whatever the power-up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/game_manager.hpp"
#include "core/score.hpp"
#include "player/magnet_area.hpp"
#include "support/game/test_level.hpp"

namespace velmora::test {
namespace {

using engine::GameObject;
using engine::Vec3;

// Builds small levels in code, puts one magnet near candies or creatures, and checks how far and
// which way they move. The parameterised cases each run one physics step and compare the distance
// covered with the speed listed in the table. The single tests cover what one step from rest
// cannot show: landing, stopping when the power-up ends, the drift after death, and collection by
// the player. In each test the level is opened first, then the power-up or death is set through
// GameManager, and only then does time advance.
struct PullCase {
    const char* name;
    const char* tag;
    int layer;
    PlayMod mode;
    float distance;
    float speed;  // units per second; 0: not pulled
};

class MagnetPullTest : public PlayerSceneWith<::testing::TestWithParam<PullCase>> {
  protected:
    // A magnet standing at the origin and one object `distance` to its right.
    GameObject& openWith(const PullCase& c) {
        // Filled in by the builder lambda, which captures it by reference. It is dereferenced
        // after open() returns, so the lambda must have run by then.
        GameObject* target = nullptr;
        open([&](TestLevel& l) {
            l.scene().createObject("Magnet").addComponent<MagnetArea>();
            // Copied into a string so that == compares the text; on the raw pointers it would
            // compare addresses.
            const std::string tag = c.tag;
            const Vec3 at{c.distance, 0.0f, 0.0f};
            // Both tags start as a candy and are then retagged and moved to the case's layer.
            // OtherTagOnTheLayer therefore differs from CandyNear by its tag alone.
            if (tag == "Point" || tag == "Magnet") {
                target = &l.candy(at);
                target->setTag(tag);
                target->setLayer(c.layer);
            } else {
                target = &l.creature(tag, at, c.layer);
            }
        });
        switch (c.mode) {
            case PlayMod::Magnet:
                GameManager::Instance().ActiveMagnet();
                break;
            case PlayMod::Shield:
                GameManager::Instance().ActiveShield();
                break;
            case PlayMod::None:
                break;
        }
        return *target;
    }
};

TEST_P(MagnetPullTest, PullsAtItsSpeedOrNotAtAll) {
    const PullCase c = GetParam();
    GameObject& target = openWith(c);
    nextStep();
    // The object lies to the right of the magnet, so a pull lowers x and the difference is
    // positive. A speed of 0 demands that it stayed put, within the tolerance.
    EXPECT_NEAR(c.distance - target.transform().position().x, c.speed * kStep, 1e-4f);
    EXPECT_EQ(target.transform().position().y, 0.0f);
}

// 9.9 and 10.0 sit on either side of the speed change: a candy at exactly 10 already gets the
// slower 30. 25 and 31 lie on either side of the end of the magnet's reach.
INSTANTIATE_TEST_SUITE_P(
    Objects, MagnetPullTest,
    ::testing::Values(
        PullCase{"CandyNear", "Point", layer::kPoint, PlayMod::Magnet, 9.9f, 45.0f},
        PullCase{"CandyAtTen", "Point", layer::kPoint, PlayMod::Magnet, 10.0f, 30.0f},
        PullCase{"CandyFar", "Point", layer::kPoint, PlayMod::Magnet, 25.0f, 30.0f},
        PullCase{"CandyOutOfRange", "Point", layer::kPoint, PlayMod::Magnet, 31.0f, 0.0f},
        PullCase{"CandyOffTheLayer", "Point", layer::kDefault, PlayMod::Magnet, 9.9f, 0.0f},
        PullCase{"OtherTagOnTheLayer", "Magnet", layer::kPoint, PlayMod::Magnet, 9.9f, 0.0f},
        PullCase{"CandyUnderTheShield", "Point", layer::kPoint, PlayMod::Shield, 9.9f, 0.0f},
        PullCase{"CandyWithoutPowerUp", "Point", layer::kPoint, PlayMod::None, 9.9f, 0.0f},
        PullCase{"EnemyOnTheLayer", "Enemy", layer::kPoint, PlayMod::None, 9.9f, 10.0f},
        PullCase{"EnemyTerenOnTheLayer", "EnemyTeren", layer::kPoint, PlayMod::Magnet, 25.0f,
                 10.0f},
        PullCase{"EnemyOffTheLayer", "Enemy", layer::kEnemy, PlayMod::None, 9.9f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

using MagnetTest = PlayerScene;

TEST_F(MagnetTest, ACandyCloserThanOneStepLandsExactlyOnTheMagnet) {
    GameObject* candy = nullptr;
    open([&](TestLevel& l) {
        l.scene().createObject("Magnet").addComponent<MagnetArea>().transform().setPosition(
            {2.0f, 3.0f, 0.0f});
        // Half a unit from the magnet. The magnet stands away from the origin, so a pull aimed at
        // the origin would fail too, and the exact comparison below leaves no room for overshoot.
        candy = &l.candy({2.5f, 3.0f, 0.0f});
    });
    GameManager::Instance().ActiveMagnet();
    nextStep();
    EXPECT_EQ(candy->transform().position(), (Vec3{2.0f, 3.0f, 0.0f}));
}

TEST_F(MagnetTest, APullStopsWhereItIsWhenThePowerUpEnds) {
    GameObject* candy = nullptr;
    open([&](TestLevel& l) {
        l.scene().createObject("Magnet").addComponent<MagnetArea>();
        candy = &l.candy({20.0f, 0.0f, 0.0f});
    });
    GameManager::Instance().ActiveMagnet();
    // At 30 units per second this covers about 6 of the 20 units, so the candy is caught in
    // mid-flight, well short of the magnet.
    runFor(0.2f);
    GameManager::Instance().DeactiveMod();
    const Vec3 stopped = candy->transform().position();
    EXPECT_LT(stopped.x, 20.0f);
    runFor(0.5f);
    EXPECT_EQ(candy->transform().position(), stopped);
}

TEST_F(MagnetTest, OnceTheRunIsLostCreaturesDriftUpAndToTheRight) {
    GameObject* creature = nullptr;
    open([&](TestLevel& l) {
        l.scene().createObject("Magnet").addComponent<MagnetArea>();
        creature = &l.creature("Enemy", {9.9f, 0.0f, 0.0f}, layer::kPoint);
    });
    GameManager::Instance().Dead();
    const Vec3 before = creature->transform().position();
    nextStep();
    const Vec3 moved = creature->transform().position() - before;
    // After the loss the target is the point (15, 30), not the magnet. From (9.9, 0) that gives
    // (5.1, 30), a direction of roughly (0.168, 0.986); comparing unit components checks the
    // direction apart from the speed.
    const Vec3 towards = Vec3{15.0f, 30.0f, 0.0f} - before;
    EXPECT_NEAR(moved.length(), 10.0f * kStep, 1e-4f);
    EXPECT_NEAR(moved.x / moved.length(), towards.x / towards.length(), 1e-4f);
    EXPECT_NEAR(moved.y / moved.length(), towards.y / towards.length(), 1e-4f);
}

TEST_F(MagnetTest, ThePlayersMagnetBringsCandiesInToBeCollected) {
    std::vector<GameObject*> high;
    GameObject* offLayer = nullptr;
    open([&](TestLevel& l) {
        l.ground(-10, 200);
        l.pool();
        high = l.candies({20.0f, 8.0f, 0.0f}, 3, 2.0f);
        // Differs from the other candies by its layer. It has to end exactly where it was placed,
        // so it is not among the three counted.
        offLayer = &l.candy({24.0f, 8.0f, 0.0f});
        offLayer->setLayer(layer::kDefault);
        l.player(0);
    });
    GameManager::Instance().ActiveMagnet();
    runFor(1.5f);
    EXPECT_EQ(Score::Instance().GetCurrentCandiesCount(), 3);
    EXPECT_EQ(offLayer->transform().position(), (Vec3{24.0f, 8.0f, 0.0f}));
}

}  // namespace
}  // namespace velmora::test
