// The whole test course played through with the input a player would give:
// an air jump off the ledge, a stomp, the shield through the hazards, a slide
// under the roof, every kind of spring, and the finish.
#include <gtest/gtest.h>

#include <functional>

#include "core/game_manager.hpp"
#include "core/score.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "player/player_script.hpp"
#include "support/game/test_level.hpp"

namespace velmora::test {
namespace {

class CourseTest : public PlayerScene {
  protected:
    // Runs until `done` holds; the run must still be on.
    void until(const std::function<bool()>& done) {
        ASSERT_TRUE(runUntil(
            [&] {
                EXPECT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Play);
                return done();
            },
            3000));
    }
    void pushUp() {
        input.setAxis("Vertical", 1.0f);
        frames(1);
        input.setAxis("Vertical", 0.0f);
    }
    bool grounded() const { return character().IsGrounded(); }
    float x() const { return position().x; }
};

TEST_F(CourseTest, APlayedRunWinsTheCourse) {
    open([](TestLevel& l) {
        l.course();
        l.player(0);
    });

    // Off the ledge, the air jump.
    until([&] { return velocity().y < -3.0f; });
    pushUp();
    EXPECT_TRUE(character().DoubleJumpUsed());
    // From the landing, a jump that comes down on the creature.
    until([&] { return x() >= 57.0f && grounded(); });
    pushUp();
    until([&] { return Score::Instance().GetCurrentMonsterCount() == 1; });

    // The shield takes the next creature, the laser and the bombs.
    until([&] { return GameManager::Instance().CurrentPlayMod() == PlayMod::Shield; });
    until([&] { return x() >= 172.0f && grounded(); });
    input.setAxis("Vertical", -1.0f);
    until([&] { return x() >= 180.0f; });
    EXPECT_TRUE(character().IsSlide());
    until([&] { return x() >= 192.0f; });
    input.setAxis("Vertical", 0.0f);

    // The springs; the push down hangs in the air, the one that turns back is jumped the second
    // time.
    until([&] { return x() >= 381.0f && grounded(); });
    pushUp();
    until([&] { return velocity().x < 0.0f; });
    until([&] { return x() >= 396.0f && velocity().x > 0.0f && grounded(); });
    pushUp();

    ASSERT_TRUE(
        runUntil([] { return GameManager::Instance().CurrentStatus() == GameStatus::Win; }, 600));
    EXPECT_GE(x(), TestLevel::kCourseFinishX - 1.0f);
    EXPECT_EQ(announced(GameStatus::Win), 1);
    EXPECT_EQ(announced(GameStatus::Dead), 0);
    EXPECT_EQ(Score::Instance().GetCurrentCandiesCount(), 6);
    EXPECT_EQ(Score::Instance().GetCurrentMonsterCount(), 2);
    EXPECT_EQ(sounds("Spring"), 6);
    EXPECT_EQ(sounds("Jump"), 3);
    EXPECT_EQ(sounds("Winner"), 1);
}

}  // namespace
}  // namespace velmora::test
