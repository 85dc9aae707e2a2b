// The result display: stars by the run's candies, one after another, and the
// four numbers counted up from 0 over 3 1/3 s of game time.
#include "hud/score_panel.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/score.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/label.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

// Checks the result panel shown after a run: which stars appear and when, and how four labels
// count up to their final values. The fixture builds the panel switched off, with its stars and
// labels as descendants, and keeps pointers to them for the tests. A test sets the score first,
// then builds the panel and activates it, which starts the display. Star timing is stepped in
// frames of a sixtieth of a second, while the count-up is measured in physics steps.
template <class Base>
class ResultFixture : public test::CoreFixtureWith<Base> {
  protected:
    // The winner panel, inactive until the result is shown.
    void openResult() {
        engine::Engine::instance().scenes().openNow("Level1", 1, [this](engine::Scene& scene) {
            engine::GameObject& panel = scene.createObject("WinnerPanel");
            panel.addComponent<ScorePanel>();
            for (int i = 0; i < 3; ++i) {
                stars.push_back(&scene.createObject("Star_" + std::to_string(i), &panel));
                // Each star is switched off by itself, since the tests read its own flag and not
                // that of the panel above it.
                stars.back()->setActive(false);
            }
            // Both run labels carry the same name and differ only by their parent, Score or
            // Monster.
            runCandies = &labelUnder(scene, scene.createObject("Score", &panel), "ScoreLabel");
            runMonsters = &labelUnder(scene, scene.createObject("Monster", &panel), "ScoreLabel");
            totalScore = &labelUnder(scene, panel, "TotalScore");
            totalCandies = &labelUnder(scene, panel, "TotalCandies");
            panel.setActive(false);
            winner = &panel;
        });
    }

    static engine::Label& labelUnder(engine::Scene& scene, engine::GameObject& parent,
                                     const char* name) {
        return scene.createObject(name, &parent).addComponent<engine::Label>();
    }

    // Adding 0.5 rounds to the nearest frame, so 0.45 s gives 27 frames even if the product lands
    // just below 27.
    void runSeconds(double seconds) {
        engine::Engine::instance().runHeadlessFrames(static_cast<int>(seconds * 60.0 + 0.5));
    }

    engine::GameObject* winner = nullptr;
    std::vector<engine::GameObject*> stars;
    engine::Label* runCandies = nullptr;
    engine::Label* runMonsters = nullptr;
    engine::Label* totalScore = nullptr;
    engine::Label* totalCandies = nullptr;
};

struct StarsCase {
    int candies;
    int stars;
};

void PrintTo(const StarsCase& c, std::ostream* os) {
    *os << c.candies << " candies";
}

class StarsTest : public ResultFixture<::testing::TestWithParam<StarsCase>> {};

TEST_P(StarsTest, ShowsEachEarnedStarAfterItsDelay) {
    const StarsCase c = GetParam();
    Score::Instance().AddCadies(c.candies);
    openResult();
    winner->setActive(true);

    const double delays[3] = {0.5, 1.0, 1.5};
    double now = 0.0;
    for (int k = 0; k < 3; ++k) {
        // Each star is checked 0.05 s before and after its delay. For the second, now is 0.55, so
        // 0.4 s runs to reach 0.95 and another 0.1 s to reach 1.05.
        runSeconds(delays[k] - 0.05 - now);
        EXPECT_FALSE(stars[static_cast<std::size_t>(k)]->activeSelf()) << "star " << k;
        runSeconds(0.1);
        now = delays[k] + 0.05;
        EXPECT_EQ(stars[static_cast<std::size_t>(k)]->activeSelf(), k < c.stars) << "star " << k;
    }
    // By 4.55 s a star that was not earned has had ample time to show up wrongly, and the count-up
    // has ended, so the labels below hold their full values.
    runSeconds(3.0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(stars[static_cast<std::size_t>(k)]->activeSelf(), k < c.stars) << "star " << k;
    }
    EXPECT_EQ(runCandies->text, std::to_string(c.candies));
    EXPECT_EQ(runMonsters->text, "0");
}

// The pairs sit on both sides of each limit: 10, 50 and 100 candies do not yet earn the next star,
// one more does.
INSTANTIATE_TEST_SUITE_P(Thresholds, StarsTest,
                         ::testing::Values(StarsCase{0, 0}, StarsCase{10, 0}, StarsCase{11, 1},
                                           StarsCase{50, 1}, StarsCase{51, 2}, StarsCase{100, 2},
                                           StarsCase{101, 3}));

using CountUpTest = ResultFixture<::testing::Test>;

TEST_F(CountUpTest, CountsTheFourNumbersUpByThreeTenthsPerSecondOfPhysicsSteps) {
    // The first number is what TotalScore counts up to, the second what TotalCandies does; the
    // run's own 40 and 7 are not added to either.
    sandbox->writeFile("/score.jv", "1000;500");
    Score::Instance().AddCadies(40);
    Score::Instance().AddMonsters(7);
    openResult();
    winner->setActive(true);
    engine::Engine::instance().runHeadlessFrames(1);
    EXPECT_EQ(runCandies->text, "0");
    EXPECT_EQ(runMonsters->text, "0");

    // Each step of 0.02 s adds 0.006 of the way.
    struct Point {
        int steps;
        const char* candies;
        const char* monsters;
        const char* score;
        const char* balance;
    };
    // After 25 steps the share is 0.15: 40 gives 6, 7 gives 1.05 shown as 1, 1000 gives 150 and
    // 500 gives 75. The whole way takes 167 steps, so the rows at 200 and 400 check that the
    // numbers stop at their targets.
    const Point points[] = {{25, "6", "1", "150", "75"},
                            {50, "12", "2", "300", "150"},
                            {100, "24", "4", "600", "300"},
                            {200, "40", "7", "1000", "500"},
                            {400, "40", "7", "1000", "500"}};
    const std::int64_t first = engine::Time::fixedStepCount();
    for (const Point& p : points) {
        while (engine::Time::fixedStepCount() - first < p.steps) {
            engine::Engine::instance().runHeadlessFrames(1);
        }
        // A frame is shorter than a physics step, so the loop should land exactly on the wanted
        // count; an overshoot would make the expected texts wrong.
        ASSERT_EQ(engine::Time::fixedStepCount() - first, p.steps);
        EXPECT_EQ(runCandies->text, p.candies) << p.steps << " steps";
        EXPECT_EQ(runMonsters->text, p.monsters) << p.steps << " steps";
        EXPECT_EQ(totalScore->text, p.score) << p.steps << " steps";
        EXPECT_EQ(totalCandies->text, p.balance) << p.steps << " steps";
    }
}

}  // namespace
}  // namespace velmora
