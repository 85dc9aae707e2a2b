// Restart zones reload the level when their body falls out of the world;
// hint zones announce their hint on every entry of the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/storage/log.hpp"
#include "scenes/hazard_prefabs.hpp"
#include "world/restart_game.hpp"
#include "world_fixture.hpp"

namespace velmora {
namespace {

using engine::GameObject;
using engine::Log;
using engine::LogLevel;
using engine::Rigidbody2D;
using engine::Scene;
using engine::Vec3;

// Reloads are observed through `loads`: the first opening counts as 1, so a restart shows as 2 or
// more.
class RestartZoneTest : public testing::WorldTest {
  protected:
    // Registers the level in the build list and opens it; every load of it is counted.
    void openLevel(const std::function<void(Scene&)>& content) {
        // An empty scene takes the earlier place in the list, so the level has to be opened by the
        // index addToBuild returns.
        eng->scenes().addToBuild("Menu", [](Scene&) {});
        // `content` is captured by copy because this callback runs again on a reload, after
        // openLevel has returned.
        const int index = eng->scenes().addToBuild("Level", [this, content](Scene& s) {
            ++loads;
            content(s);
        });
        eng->scenes().openNow(index);
    }
    // A body held at a height, watched by RestartGame.
    static void heldBody(Scene& s, float y) {
        GameObject& o = s.createObject("crate");
        o.transform().setPosition({0.0f, y, 0.0f});
        // Kinematic, so gravity does not pull the body and it is judged at exactly the height
        // given.
        o.addComponent<Rigidbody2D>().setBodyType(engine::BodyType::Kinematic);
        o.addComponent<RestartGame>();
    }

    int loads = 0;
};

struct HeightCase {
    const char* name;
    float y;
    bool reloads = false;

    // GoogleTest finds this by argument-dependent lookup and shows the case's name in failure
    // messages.
    friend void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }
};

class RestartHeightTest : public RestartZoneTest,
                          public ::testing::WithParamInterface<HeightCase> {};

TEST_P(RestartHeightTest, ReloadsOnlyStrictlyBelowMinusTwenty) {
    const HeightCase& c = GetParam();
    // The stored lambda refers to `c`, which stays valid because GoogleTest keeps the parameter
    // for the whole test.
    openLevel([&](Scene& s) { heldBody(s, c.y); });
    ASSERT_EQ(loads, 1);
    // Two frames are 33 ms, room for one step of 20 ms. A longer run could reload again, since the
    // rebuilt level holds the same body at the same height.
    frames(2);  // one physics step
    EXPECT_EQ(loads, c.reloads ? 2 : 1);
    EXPECT_EQ(engine::Scenes::activeName(), "Level");
}

// At 20 neighbouring floats lie about 0.000002 apart, so `nextafter` gives the first value below
// the limit. Paired with exactly -20, it tells a strict comparison from one that includes the
// limit.
INSTANTIATE_TEST_SUITE_P(Heights, RestartHeightTest,
                         ::testing::Values(HeightCase{.name = "Above", .y = -19.5f},
                                           HeightCase{.name = "ExactlyMinusTwenty", .y = -20.0f},
                                           HeightCase{.name = "JustBelow",
                                                      .y = std::nextafter(-20.0f, -21.0f),
                                                      .reloads = true},
                                           HeightCase{
                                               .name = "FarBelow", .y = -500.0f, .reloads = true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestartZoneTest, AFallingCrateReloadsTheLevelWithoutTouchingTheRunStatus) {
    openLevel([](Scene& s) { s.instantiate(*restartCratePrefab(), {0.0f, 0.0f, 0.0f}); });
    // The status is set after the first load, so the check at the end shows what the reloads did
    // to it.
    GameManager::Instance().Play();
    runFor(1.0f);
    EXPECT_EQ(loads, 1) << "still falling";
    runFor(3.0f);
    // At least 2 rather than exactly 2: the rebuilt crate falls as well and may reload the level
    // once more.
    EXPECT_GE(loads, 2);
    EXPECT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Play);
}

class VelocityLogTest : public RestartZoneTest {
  protected:
    void SetUp() override {
        RestartZoneTest::SetUp();
        Log::setStderr(false);
        // Each line is copied into a string, because the view handed to the sink need not outlive
        // the call.
        Log::setSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // Counts by the word "velocity", so other lines the engine logs do not disturb the result.
    int velocityLines() const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("velocity") != std::string::npos;
        }));
    }
    std::vector<std::string> lines;
};

TEST_F(VelocityLogTest, VelocityIsLoggedOnlyAtDebugLevel) {
    openLevel([](Scene& s) { heldBody(s, 0.0f); });
    runFor(1.0f);
    EXPECT_EQ(velocityLines(), 0) << "nothing at the default level";

    Log::setLevel(LogLevel::Debug);
    // Six frames are 0.1 s, which is 5 steps of 0.02 s, with one line expected from each step.
    frames(6);  // five physics steps
    EXPECT_EQ(velocityLines(), 5);
    // `back()` is the last line of any kind, so nothing else may be logged after the final step.
    // The held crate was given no velocity, hence the zeros.
    EXPECT_NE(lines.back().find("(0.00, 0.00)"), std::string::npos) << lines.back();
}

class HintZoneTest : public testing::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Subscribed before the scene opens, so a hint raised while the zone is being built would
        // also land in `seen`.
        hints = GameManager::Instance().Hint.subscribe([this](HintType h) { seen.push_back(h); });
        open([&](Scene& s) {
            s.instantiate(*hintZonePrefab(HintType::dobleJump), {0.0f, 0.0f, 0.0f});
            // The two movers differ only in name and tag, so a different outcome comes from those
            // and not from their bodies or paths.
            player = &mover(s, "Player", "Player");
            other = &mover(s, "crate", "Untagged");
        });
    }
    // A weightless ball parked far from the zone.
    static GameObject& mover(Scene& s, const char* name, const char* tag) {
        GameObject& o = s.createObject(name);
        o.setTag(tag);
        o.transform().setPosition({-50.0f, 0.0f, 0.0f});
        auto& body = o.addComponent<Rigidbody2D>();
        body.setGravityScale(0.0f);
        o.addComponent<engine::CircleCollider2D>().radius = 0.5f;
        return o;
    }
    // Sends the object through the zone from its left and on past it.
    void passThrough(GameObject& o) {
        auto* body = o.getComponent<Rigidbody2D>();
        // From x = -5 at 25 units/s for 0.6 s the object covers 15 units and ends near x = 10,
        // beyond the zone at 0.
        body->setPosition({-5.0f, 0.0f});
        body->setVelocity({25.0f, 0.0f});
        runFor(0.6f);
        body->setVelocity({0.0f, 0.0f});
        body->setPosition({-50.0f, 0.0f});
        // Two frames hold at least one physics step, so the zone can notice that the object is
        // gone before the next pass enters it anew.
        frames(2);
    }

    engine::Subscription hints;
    std::vector<HintType> seen;
    // Both pointers are set while the scene is built and belong to it, so they are valid only
    // while that scene is open.
    GameObject* player = nullptr;
    GameObject* other = nullptr;
};

TEST_F(HintZoneTest, OnlyThePlayerRaisesTheHintAndEveryEntryRaisesItAgain) {
    // The crate goes first, while `seen` is still empty, so a hint it raised could not be mistaken
    // for the player's.
    passThrough(*other);
    EXPECT_TRUE(seen.empty());

    passThrough(*player);
    EXPECT_EQ(seen, std::vector<HintType>{HintType::dobleJump});
    passThrough(*player);
    EXPECT_EQ(seen, (std::vector<HintType>{HintType::dobleJump, HintType::dobleJump}));
}

}  // namespace
}  // namespace velmora
