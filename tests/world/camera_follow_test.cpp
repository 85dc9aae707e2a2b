// The camera trails a point ahead of the player, held at fixed heights in
// bands, and freezes for good on a win.
#include "world/camera_follow.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "core/game_manager.hpp"
#include "platform/render/camera.hpp"
#include "world_fixture.hpp"

namespace velmora {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

// Checks that the camera eases toward a point offset from the player, that the point's height is
// held in bands, and that a win stops the camera for good. Each test calls build first, because it
// opens the scene and fills the two pointers that everything else reads. Running frames then moves
// the camera, and the tests compare its position, destination or velocity. The parameterized
// fixtures reuse this setup for the height bands and for the player's scale and rotation, while
// the win tests go through the shared GameManager.
class CameraFollowTest : public testing::WorldTest {
  protected:
    // A camera at `cameraAt` following a player at `playerAt`.
    void build(Vec3 playerAt, Vec2 offset, Vec3 cameraAt = {0.0f, 0.0f, -10.0f}) {
        open([&](Scene& s) {
            player = &addPlayer(s, playerAt);
            GameObject& cam = s.createObject("Main Camera");
            cam.transform().setPosition(cameraAt);
            follow = &cam.addComponent<CameraFollow>();
            follow->myPlayer = player;
            follow->Offset = offset;
        });
    }
    Vec3 cameraAt() const { return follow->transform().position(); }

    GameObject* player = nullptr;
    CameraFollow* follow = nullptr;
};

struct BandCase {
    const char* name;
    Vec2 offset;
    float playerY;
    float height;  // where the camera settles
    float smoothTime;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
    // messages instead of its raw bytes.
    friend void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }
};

class CameraBandTest : public CameraFollowTest, public ::testing::WithParamInterface<BandCase> {};

// The target height is the player's y plus Offset.y; each band boundary
// belongs to the band below it.
TEST_P(CameraBandTest, AimsAtTheBandHeightWithTheBandSmoothing) {
    const BandCase& c = GetParam();
    const Vec3 start{0.0f, 0.0f, -10.0f};
    build({100.0f, c.playerY, 0.0f}, c.offset, start);

    frames(1);
    const Vec3 aim{100.0f + c.offset.x, c.height, start.z};
    EXPECT_EQ(follow->currentDestination(), aim);
    // The camera starts at rest, so a single smoothDamp call with zero velocity over one frame
    // must give exactly its first step. A different smoothing time or a second step in that frame
    // would break the equality.
    Vec3 velocity{};
    EXPECT_EQ(cameraAt(), engine::smoothDamp(start, aim, velocity, c.smoothTime, kFrame))
        << "smoothing time " << c.smoothTime;

    // Ten seconds is over thirty times the longest smoothing time, 0.3, yet the approach is
    // gradual, so x and y get a tolerance. Depth is the same at start and aim and must match
    // exactly.
    runFor(10.0f);
    EXPECT_NEAR(cameraAt().x, aim.x, 1e-3f);
    EXPECT_NEAR(cameraAt().y, aim.y, 1e-3f);
    EXPECT_EQ(cameraAt().z, start.z);
}

// With Offset.y 5, a player at 15 gives 20, still the lowest band, so the camera rests at 5; at
// 15.5 the sum is 20.5 and the camera holds 20. The case at -30 with Offset.y 100 gives 70, which
// is above 65 and would be followed, but the height is raised to Offset.y, so it settles at 100.
INSTANTIATE_TEST_SUITE_P(
    Bands, CameraBandTest,
    ::testing::Values(BandCase{"BelowTwentyRestsAtOffsetY", {18, 5}, 10.0f, 5.0f, 0.3f},
                      BandCase{"ExactlyTwentyRestsAtOffsetY", {18, 5}, 15.0f, 5.0f, 0.3f},
                      BandCase{"AboveTwentyHoldsTwenty", {18, 5}, 15.5f, 20.0f, 0.3f},
                      BandCase{"ExactlyFortyFiveHoldsTwenty", {18, 5}, 40.0f, 20.0f, 0.3f},
                      BandCase{"AboveFortyFiveHoldsFortyFive", {18, 5}, 40.5f, 45.0f, 0.2f},
                      BandCase{"ExactlySixtyFiveHoldsFortyFive", {18, 5}, 60.0f, 45.0f, 0.2f},
                      BandCase{"AboveSixtyFiveFollows", {18, 5}, 60.5f, 65.5f, 0.2f},
                      BandCase{"HighUpFollows", {18, 0}, 300.0f, 300.0f, 0.2f},
                      BandCase{"AboveSixtyFiveRaisedToOffsetY", {18, 100}, -30.0f, 100.0f, 0.2f},
                      BandCase{"BelowZeroRestsAtOffsetY", {18, 3}, -15.0f, 3.0f, 0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

struct FrameCase {
    const char* name;
    Vec3 scale;
    float rotation;
    Vec3 aim;  // x and y of the target before banding; z is the camera's

    friend void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }
};

class CameraPlayerFrameTest : public CameraFollowTest,
                              public ::testing::WithParamInterface<FrameCase> {};

// The offset is a point in the player's own frame.
TEST_P(CameraPlayerFrameTest, OffsetFollowsThePlayersScaleAndRotation) {
    const FrameCase& c = GetParam();
    build({100.0f, 80.0f, 0.0f}, {18.0f, 2.0f});
    player->transform().setLocalScale(c.scale);
    player->transform().setLocalRotation(c.rotation);

    frames(1);
    const Vec3 d = follow->currentDestination();
    EXPECT_NEAR(d.x, c.aim.x, 1e-4f);
    EXPECT_NEAR(d.y, c.aim.y, 1e-4f);
    EXPECT_EQ(d.z, -10.0f);
}

// The offset (18, 2) is scaled, turned and added to the player's (100, 80). A quarter turn makes
// it (-2, 18), hence (98, 98). Every resulting height is above 65, where the target is followed as
// it is, so banding does not disturb the comparison.
INSTANTIATE_TEST_SUITE_P(PlayerFrames, CameraPlayerFrameTest,
                         ::testing::Values(FrameCase{"Plain", {1, 1, 1}, 0.0f, {118, 82, 0}},
                                           FrameCase{"Mirrored", {-1, 1, 1}, 0.0f, {82, 82, 0}},
                                           FrameCase{"UpsideDown", {1, -1, 1}, 0.0f, {118, 78, 0}},
                                           FrameCase{"DoubleSize", {2, 2, 4}, 0.0f, {136, 84, 0}},
                                           FrameCase{"TurnedUp", {1, 1, 1}, 90.0f, {98, 98, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFollowTest, NeverMovesInDepthWhateverThePlayersDepth) {
    build({0.0f, 0.0f, 7.0f}, {18.0f, 0.0f}, {0.0f, 0.0f, -10.0f});
    player->transform().setLocalScale({1.0f, 1.0f, -3.0f});
    runFor(2.0f);
    EXPECT_EQ(cameraAt().z, -10.0f);
    EXPECT_EQ(follow->currentVelocity().z, 0.0f);
}

TEST_F(CameraFollowTest, OnlyAWinStopsItAndItThenStaysExactlyWhereItWas) {
    build({0.0f, 0.0f, 0.0f}, {18.0f, 0.0f});
    GameManager& run = GameManager::Instance();
    // Announcements other than a win change nothing.
    for (GameStatus status : {GameStatus::Idle, GameStatus::Play, GameStatus::Pause,
                              GameStatus::Restart, GameStatus::Dead}) {
        run.Status.raise(status);
    }
    for (int i = 0; i < 30; ++i) {
        player->transform().setPosition({static_cast<float>(i), 0.0f, 0.0f});
        frames(1);
    }
    ASSERT_FALSE(follow->isStopped());
    const Vec3 before = cameraAt();
    EXPECT_GT(before.x, 0.0f);

    run.Play();
    run.Win();
    ASSERT_TRUE(follow->isStopped());
    // Read straight after the win with no frame in between, so even one more smoothing step would
    // show up below.
    const Vec3 frozen = cameraAt();
    for (int i = 0; i < 120; ++i) {
        player->transform().setPosition({30.0f + static_cast<float>(i), 70.0f, 0.0f});
        frames(1);
    }
    EXPECT_EQ(cameraAt(), frozen);

    // Nothing but a new camera follows again.
    run.Play();
    frames(10);
    EXPECT_EQ(cameraAt(), frozen);
}

TEST_F(CameraFollowTest, StopsListeningWhenDestroyed) {
    build({0.0f, 0.0f, 0.0f}, {18.0f, 0.0f});
    GameManager& run = GameManager::Instance();
    const std::size_t listening = run.Status.subscriberCount();
    ASSERT_GE(listening, 1u);
    follow->scene().destroy(follow->gameObject());
    // The count is read a frame later, so the camera need not unsubscribe within the destroy call
    // itself.
    frames(1);
    EXPECT_EQ(run.Status.subscriberCount(), listening - 1);

    // A win now reaches those still listening, and only them.
    std::vector<GameStatus> heard;
    engine::Subscription probe = run.Status.subscribe([&](GameStatus s) { heard.push_back(s); });
    run.Status.raise(GameStatus::Win);
    EXPECT_EQ(heard, std::vector<GameStatus>{GameStatus::Win});
    // One listener left with the camera and the probe took its place, so the count is back at its
    // first value.
    EXPECT_EQ(run.Status.subscriberCount(), listening);
}

// With a view, the camera never lets the player's figure out of sight: a
// view 18 units tall held at 20 loses a player sprung up to 37 (the target
// stays in the band up to 45), so where the band's step would leave the
// figure above the view's top (under the covered strip) or below its
// bottom, the camera moves just far enough, and otherwise keeps to the band.
class CameraKeepsInSightTest : public CameraFollowTest {
  protected:
    static constexpr float kFigure = 1.0f;    // half height kept in sight
    static constexpr float kCovered = 72.0f;  // canvas pixels: 1.8 units of a view 18 tall
    void withView(Vec3 playerAt, Vec3 cameraAt) {
        build(playerAt, {10.0f, 8.0f}, cameraAt);
        engine::Camera& view = follow->gameObject().addComponent<engine::Camera>();
        view.orthographicSize = 9.0f;
        follow->KeepInSight = kFigure;
        follow->CoveredTop = kCovered;
    }
    float topInSight() const { return cameraAt().y + 9.0f - 1.8f; }
    float bottomInSight() const { return cameraAt().y - 9.0f; }
};

TEST_F(CameraKeepsInSightTest, RisesWithAPlayerFlyingOverTheHeldHeight) {
    withView({0.0f, 20.0f, 0.0f}, {10.0f, 20.0f, -10.0f});
    frames(1);
    EXPECT_NEAR(cameraAt().y, 20.0f, 1e-4f) << "in sight: the band's height";
    // A launch: up through the band held at 20, and on above 37 into the next.
    for (float y = 20.0f; y <= 38.0f; y += 0.4f) {
        player->transform().setPosition({0.0f, y, 0.0f});
        frames(1);
        ASSERT_LE(y + kFigure, topInSight() + 1e-4f) << "at " << y;
        EXPECT_NEAR(follow->currentDestination().y, y + 8.0f > 45.0f ? 45.0f : 20.0f, 1e-4f)
            << "the band is the same as ever";
    }
    EXPECT_GT(cameraAt().y, 30.0f);
    // Above 37 the band holds 45: the camera goes on up to it and stays.
    runFor(3.0f);
    EXPECT_NEAR(cameraAt().y, 45.0f, 1e-3f);
}

TEST_F(CameraKeepsInSightTest, FallsWithAPlayerDroppingUnderTheViewButNotIntoAPit) {
    withView({0.0f, 37.5f, 0.0f}, {10.0f, 45.0f, -10.0f});
    frames(1);
    ASSERT_NEAR(cameraAt().y, 45.0f, 1e-3f);
    for (float y = 37.5f; y >= 3.0f; y -= 0.5f) {
        player->transform().setPosition({0.0f, y, 0.0f});
        frames(1);
        ASSERT_GE(y - kFigure, bottomInSight() - 1e-4f) << "at " << y;
    }
    runFor(3.0f);
    EXPECT_NEAR(cameraAt().y, 8.0f, 1e-3f) << "back at rest";
    // Into a pit: the camera stays at its resting height.
    for (float y = 3.0f; y >= -20.0f; y -= 0.5f) {
        player->transform().setPosition({0.0f, y, 0.0f});
        frames(1);
        ASSERT_GE(cameraAt().y, 8.0f - 1e-4f) << "at " << y;
    }
}

TEST_F(CameraKeepsInSightTest, WithoutAFigureToKeepItKeepsToTheBand) {
    withView({0.0f, 36.0f, 0.0f}, {10.0f, 20.0f, -10.0f});
    follow->KeepInSight = 0.0f;
    runFor(2.0f);
    EXPECT_NEAR(cameraAt().y, 20.0f, 1e-3f) << "the player out of sight, as the band has it";
}

TEST_F(CameraFollowTest, WithoutAPlayerItStaysPut) {
    build({0.0f, 0.0f, 0.0f}, {18.0f, 0.0f}, {5.0f, 6.0f, -10.0f});
    follow->myPlayer = nullptr;
    frames(30);
    EXPECT_EQ(cameraAt(), Vec3(5.0f, 6.0f, -10.0f));
}

}  // namespace
}  // namespace velmora
