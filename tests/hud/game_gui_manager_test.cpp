// The level interface in a headless level scene: the panels that follow the
// run status (and the late panels that must not outlive their status), the
// counters, the power-up countdown, the black cover, the buttons that leave
// the level, the tip pages and the interstitial request.
#include "hud/game_gui_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.hpp"
#include "core/game_settings.hpp"
#include "core/level_manager.hpp"
#include "core/score.hpp"
#include "platform/ads/ad_overlay.hpp"
#include "platform/ads/house_ads.hpp"
#include "platform/android/desktop_java_runtime.hpp"
#include "platform/anim/animator.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/screen_blur.hpp"
#include "platform/storage/log.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/slider.hpp"
#include "support/game/hud_fixture.hpp"

namespace velmora {
namespace {

using engine::Time;
using test::HudFixture;
using test::HudFixtureWith;
using test::kTipPageCount;

// Each call goes through the singleton, so the signals the tests subscribe to or raise here are
// the ones the interface itself listens to.
GameManager& run() {
    return GameManager::Instance();
}

// What the run state announces, in order.
struct Announcements {
    // The vectors stand before the subscriptions on purpose: members are built in order and
    // destroyed in reverse, so a handler cannot write to a list that does not exist yet or is
    // already gone.
    std::vector<GameStatus> statuses;
    std::vector<std::pair<PlayMod, bool>> mods;
    // Sampled inside the handler, because the scale seen once the frame is over may already belong
    // to the next scene. It stays 0 if no Restart was heard.
    float scaleAtRestart = 0.0f;
    // The handler holds `this`, so an object of this type has to stay where it was built. It hears
    // what is announced from here on, which is why tests create it after bringing the run to its
    // starting status.
    engine::Subscription status = run().Status.subscribe([this](GameStatus s) {
        statuses.push_back(s);
        if (s == GameStatus::Restart) {
            scaleAtRestart = Time::timeScale();
        }
    });
    engine::Subscription mod =
        run().Mod.subscribe([this](PlayMod m, bool on) { mods.emplace_back(m, on); });

    int count(GameStatus s) const {
        return static_cast<int>(std::count(statuses.begin(), statuses.end(), s));
    }
    // Counts Shield going off, yet the magnet tests use it too: the countdown is expected to
    // announce its end this way for either power-up, while DeactiveMagnet is expected to add
    // nothing to this count.
    int endsOfPowerUp() const {
        return static_cast<int>(
            std::count(mods.begin(), mods.end(), std::pair{PlayMod::Shield, false}));
    }
};

// ------------------------------------------------------------------ creation and start

TEST_F(HudFixture, OpensNearlyStillWithTheLevelsNameAndFirstTip) {
    level->open(3);
    // Read before any frame has run: after the first frame the scale is the idle one, as checked
    // further down.
    EXPECT_FLOAT_EQ(Time::timeScale(), GameGuiManager::kOpeningTimeScale);
    EXPECT_EQ(level->text("ScorePanel/LevelLabel"), "Level3");

    level->frames(1);
    EXPECT_TRUE(level->shown("FadePanel"));
    EXPECT_NEAR(level->alpha("FadePanel"), 1.0f, 1e-5f);
    EXPECT_TRUE(level->shown("Tip0"));
    // Page 6 is the first tip of level 3 in the table of everyLevelsTips; page 0 stays up beside
    // whichever tip is open.
    EXPECT_TRUE(level->shown("Tip6"));
    // The character's start reset the counters and left the run idle.
    EXPECT_EQ(level->text("ScorePanel/CandiesCount"), "0");
    EXPECT_EQ(level->text("ScorePanel/MonsterCount"), "0");
    EXPECT_FLOAT_EQ(Time::timeScale(), GameManager::kIdleTimeScale);

    // Read for minutes, the tips leave the cover as it was.
    level->runSeconds(120.0);
    EXPECT_TRUE(level->shown("FadePanel"));
    EXPECT_NEAR(level->alpha("FadePanel"), 1.0f, 1e-4f);
}

TEST_F(HudFixture, LetsGoOfTheRunStateWhenTheSceneCloses) {
    level->open(1);
    // These counts are the baseline for the zeros below: without them the test would also pass if
    // the interface had never subscribed.
    EXPECT_EQ(Score::Instance().CandiesChanged.subscriberCount(), 1u);
    EXPECT_EQ(Score::Instance().MonsterChanged.subscriberCount(), 1u);
    EXPECT_EQ(run().Status.subscriberCount(), 2u);  // the interface and the pause blur
    EXPECT_EQ(run().Mod.subscriberCount(), 1u);
    EXPECT_EQ(LevelManager::Instance().UnlockedNextLevel.subscriberCount(), 1u);

    // Opening another scene closes the level, and with it go the objects that hold the
    // subscriptions.
    engine::Engine::instance().scenes().openNow(
        engine::Engine::instance().scenes().buildIndexOf("Menu"));
    EXPECT_EQ(Score::Instance().CandiesChanged.subscriberCount(), 0u);
    EXPECT_EQ(Score::Instance().MonsterChanged.subscriberCount(), 0u);
    EXPECT_EQ(run().Status.subscriberCount(), 0u);
    EXPECT_EQ(run().Mod.subscriberCount(), 0u);
    EXPECT_EQ(LevelManager::Instance().UnlockedNextLevel.subscriberCount(), 0u);
    // Announcements after the scene is gone reach only those who listen now.
    std::vector<int> candies;
    engine::Subscription candyProbe =
        Score::Instance().CandiesChanged.subscribe([&](int n) { candies.push_back(n); });
    std::vector<GameStatus> statuses;
    engine::Subscription statusProbe =
        run().Status.subscribe([&](GameStatus s) { statuses.push_back(s); });
    // The count starts at 0 in this level, so adding 3 announces the value 3. The new probes are
    // the one listener left on each signal, which the subscriber counts of 1 below confirm.
    Score::Instance().AddCadies(3);
    run().Play();
    EXPECT_EQ(candies, std::vector<int>{3});
    EXPECT_EQ(statuses, std::vector<GameStatus>{GameStatus::Play});
    EXPECT_EQ(Score::Instance().CandiesChanged.subscriberCount(), 1u);
    EXPECT_EQ(run().Status.subscriberCount(), 1u);
    EXPECT_TRUE(sandbox->errors().empty());
}

TEST_F(HudFixture, TheCoverClearsInTwoThirdsOfASecondOncePlayBegins) {
    level->open(1);
    level->frames(1);
    level->gui().DisableTips();
    level->runSeconds(0.5);
    // The cover fades evenly over 2/3 s, so after 0.5 s it has lost 0.5 x 1.5 = 0.75 and stands at
    // 0.25. One frame of 1/60 s is worth 0.025, so the tolerance allows a frame early or late.
    EXPECT_NEAR(level->alpha("FadePanel"), 0.25f, 0.04f);
    EXPECT_TRUE(level->shown("FadePanel"));
    // 0.75 s in all, just past the 0.667 s the fade takes.
    level->runSeconds(0.25);
    EXPECT_FALSE(level->shown("FadePanel"));
    // The panel component is switched off as well as hidden; leaving the level has to switch it on
    // again, which LeaveTest checks.
    EXPECT_FALSE(level->object("FadePanel").getComponent<engine::Panel>()->enabled());
}

// ------------------------------------------------------------------ "Cancel" and focus

struct CancelCase {
    GameStatus status;
    // Both flags default to false, so a row in the table names just what sets it apart. This one
    // replaces the "Cancel" tap with a loss of focus.
    bool byFocusLoss = false;
    bool pauses = false;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case;
// without it the parameter would be printed as raw bytes.
void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << "status " << static_cast<int>(c.status) << (c.byFocusLoss ? " focus lost" : " Cancel");
}

class CancelTest : public HudFixtureWith<::testing::TestWithParam<CancelCase>> {
  protected:
    // Idle is reached by running one frame with the tips still up; the other statuses need a
    // started run first. Play matches none of the branches after startRun, because startRun
    // already leaves the run there.
    void reach(GameStatus status) {
        if (status == GameStatus::Idle) {
            level->frames(1);
            return;
        }
        level->startRun();
        if (status == GameStatus::Pause) {
            run().Pause();
        } else if (status == GameStatus::Dead) {
            run().Dead();
        } else if (status == GameStatus::Win) {
            run().Win();
        }
        level->frames(1);
    }
};

TEST_P(CancelTest, PausesOnlyARunThatIsPlaying) {
    const CancelCase c = GetParam();
    level->open(1);
    reach(c.status);
    // Guards the setup: if the run were in another status, a missing pause further down would
    // prove nothing.
    ASSERT_EQ(run().CurrentStatus(), c.status);

    // Created after reach(), so the pause that sets up the Pause case is not counted and its
    // expected count stays 0.
    Announcements heard;
    if (c.byFocusLoss) {
        level->input.loseFocus();
    } else {
        level->input.tap("Cancel");
    }
    // The tap or the focus loss is handled inside a frame, so one has to run before the outcome
    // can be read.
    level->frames(1);

    EXPECT_EQ(heard.count(GameStatus::Pause), c.pauses ? 1 : 0);
    EXPECT_EQ(run().CurrentStatus(), c.pauses ? GameStatus::Pause : c.status);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStatus, CancelTest,
    ::testing::Values(CancelCase{.status = GameStatus::Idle},
                      CancelCase{.status = GameStatus::Play, .pauses = true},
                      CancelCase{.status = GameStatus::Pause},
                      CancelCase{.status = GameStatus::Dead}, CancelCase{.status = GameStatus::Win},
                      CancelCase{.status = GameStatus::Idle, .byFocusLoss = true},
                      CancelCase{.status = GameStatus::Play, .byFocusLoss = true, .pauses = true},
                      CancelCase{.status = GameStatus::Dead, .byFocusLoss = true}));

TEST_F(HudFixture, IdleAndRestartNotificationsOnlyChangeTheStatusItFollows) {
    level->open(1);
    level->startRun();
    for (GameStatus s : {GameStatus::Restart, GameStatus::Idle}) {
        // Raises the signal without changing the run state: listeners are told of a new status
        // while CurrentStatus() remains Play. That separates the status the interface has followed
        // from the one the run is really in.
        run().Status.raise(s);
        level->runSeconds(3.0);
        EXPECT_TRUE(level->shown("ScorePanel"));
        EXPECT_TRUE(level->shown("ArrowPanel"));
        EXPECT_TRUE(level->shown("ButtonMenuPanel"));
        // No longer seen as playing: "Cancel" leaves it alone.
        level->input.tap("Cancel");
        level->frames(1);
        EXPECT_FALSE(level->shown("PausePanel"));
        // Still Play, since the raise did not touch the run and "Cancel" did not pause it. The
        // second pass therefore starts from the same run state as the first.
        EXPECT_EQ(run().CurrentStatus(), GameStatus::Play);
    }
}

// ------------------------------------------------------------------ counters

struct CounterCase {
    // The value raised on both counters. Zero and -3 are the cases at and below the limit: their
    // text is written, but the icon must stay still.
    int score;
    const char* text;
    bool animates = false;
};

void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.score;
}

class CounterTest : public HudFixtureWith<::testing::TestWithParam<CounterCase>> {};

TEST_P(CounterTest, WritesTheCountAndAnimatesTheIconAboveZero) {
    const CounterCase c = GetParam();
    level->open(1);
    level->frames(1);
    auto* candies = level->object("ScorePanel/Candies").getComponent<engine::Animator>();
    auto* monster = level->object("ScorePanel/Monster").getComponent<engine::Animator>();
    // Trigger counts add up over the life of the animator, so the test compares differences with
    // this starting point.
    const int candiesBefore = candies->triggerCount("Active");
    const int monsterBefore = monster->triggerCount("Active");

    // Raised straight on the signal, so any value can be tried, even a negative one, without
    // collecting anything.
    Score::Instance().CandiesChanged.raise(c.score);
    EXPECT_EQ(level->text("ScorePanel/CandiesCount"), c.text);
    EXPECT_EQ(candies->triggerCount("Active") - candiesBefore, c.animates ? 1 : 0);
    // Guards against crossed wiring: a change in candies must not animate the monster icon.
    EXPECT_EQ(monster->triggerCount("Active"), monsterBefore);

    Score::Instance().MonsterChanged.raise(c.score);
    EXPECT_EQ(level->text("ScorePanel/MonsterCount"), c.text);
    EXPECT_EQ(monster->triggerCount("Active") - monsterBefore, c.animates ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, CounterTest,
                         ::testing::Values(CounterCase{.score = 0, .text = "0"},
                                           CounterCase{.score = 1, .text = "1", .animates = true},
                                           CounterCase{
                                               .score = 1234, .text = "1234", .animates = true},
                                           CounterCase{.score = -3, .text = "-3"}));

TEST_F(HudFixture, WithoutItsLabelACandyChangesNothing) {
    level->open(1);
    level->frames(1);
    // Takes the label away after the interface has started, so the next candy meets a null label.
    // The handler is then expected to skip the icon as well as the text.
    level->gui().ScoreLabel = nullptr;
    auto* candies = level->object("ScorePanel/Candies").getComponent<engine::Animator>();

    Score::Instance().AddCadies(5);
    EXPECT_EQ(level->text("ScorePanel/CandiesCount"), "0");
    // An absolute 0 works here because the opening writes a count of 0, and a zero does not
    // animate the icon.
    EXPECT_EQ(candies->triggerCount("Active"), 0);
}

// ------------------------------------------------------------------ power-up countdown

struct CountdownCase {
    const char* upgrades;  // the upgrade file
    bool shield = false;
    // Eight seconds plus ten for each level of that power-up. The first number in the file is the
    // shield's level and the second the magnet's, so "0;2;0;0" gives a magnet of 8 + 2 x 10 = 28.
    int length;  // the first value shown
};

void PrintTo(const CountdownCase& c, std::ostream* os) {
    *os << (c.shield ? "shield" : "magnet") << " of " << c.length << " s";
}

class CountdownTest : public HudFixtureWith<::testing::TestWithParam<CountdownCase>> {};

TEST_P(CountdownTest, ShowsOneValuePerSecondAndEndsThePowerUpASecondAfterZero) {
    const CountdownCase c = GetParam();
    // Written before the level opens, so these levels are in place whenever the upgrades are first
    // read.
    sandbox->writeFile("/upgrade.jv", c.upgrades);
    level->open(1);
    level->startRun();
    Announcements heard;

    c.shield ? run().ActiveShield() : run().ActiveMagnet();
    // Checked without a frame in between: the bar has to appear within the call that starts the
    // power-up.
    EXPECT_TRUE(level->shown("BlanaPanel"));
    // Moves the samples to the middle of each second. Read at 0.5, 1.5, 2.5 s and so on, the value
    // cannot tip over to its neighbour because of a frame of rounding.
    level->runSeconds(0.5);
    const auto* bar = level->object("BlanaPanel/Progress").getComponent<engine::Slider>();
    // Runs from the full length down to 0, both included, which is one value more than the length:
    // a count of 8 shows nine values, with 0 read at 8.5 s.
    for (int k = 0; k <= c.length; ++k) {
        const int left = c.length - k;
        ASSERT_EQ(level->text("BlanaPanel/Time"), std::to_string(left)) << "second " << k;
        // Full from 10 up, then a tenth per second.
        EXPECT_FLOAT_EQ(bar->value(), std::min(1.0f, static_cast<float>(left) / 10.0f));
        // No step after the last value, so the clock stands half a second into the zero when the
        // loop ends.
        if (k < c.length) {
            level->runSeconds(1.0);
        }
    }
    // For a length of 8 this reaches 8.95 s, just before the end at 9 s; the 0.1 s below then
    // crosses it to 9.05 s. Together they pin the end to one second after the zero appears.
    level->runSeconds(0.45);
    EXPECT_EQ(heard.endsOfPowerUp(), 0);
    EXPECT_TRUE(level->shown("BlanaPanel"));

    level->runSeconds(0.1);
    EXPECT_EQ(heard.endsOfPowerUp(), 1);
    EXPECT_FALSE(level->shown("BlanaPanel"));
    EXPECT_EQ(run().CurrentPlayMod(), PlayMod::None);
}

INSTANTIATE_TEST_SUITE_P(
    UpgradeLevels, CountdownTest,
    ::testing::Values(CountdownCase{.upgrades = "0;0;0;0", .length = 8},
                      CountdownCase{.upgrades = "0;2;0;0", .length = 28},
                      CountdownCase{.upgrades = "1;0;0;0", .shield = true, .length = 18}));

// The upgrade file's levels are taken as they are, so the count is worked out
// wide: ten times a huge level stops at the top instead of wrapping around
// to a negative count that ends the power-up at once.
TEST_F(HudFixture, AHugeUpgradeLevelGivesTheLongestCountNotAnOverflow) {
    // 300000000 x 10 + 8 is 3000000008, above the largest int of 2147483647. Wrapped to 32 bits it
    // would be -1294967288. Capped, the count starts at 2147483647 and has dropped by two after
    // 2.5 s.
    sandbox->writeFile("/upgrade.jv", "300000000;300000000;0;0");
    level->open(1);
    level->startRun();
    Announcements heard;

    run().ActiveShield();
    level->runSeconds(2.5);
    EXPECT_EQ(level->text("BlanaPanel/Time"), std::to_string(2147483647 - 2));
    EXPECT_EQ(heard.endsOfPowerUp(), 0);
    EXPECT_EQ(run().CurrentPlayMod(), PlayMod::Shield);
}

TEST_F(HudFixture, ASecondPowerUpRestartsTheCountFromItsOwnLength) {
    sandbox->writeFile("/upgrade.jv", "1;0;0;0");
    level->open(1);
    level->startRun();
    Announcements heard;

    run().ActiveMagnet();  // 8 at magnet level 0
    // Five whole seconds have gone, so 8 - 5 = 3 is showing. Left alone, this first count would
    // end 9 s after its start, 3.5 s from here.
    level->runSeconds(5.5);
    EXPECT_EQ(level->text("BlanaPanel/Time"), "3");
    run().ActiveShield();  // 18 at shield level 1
    // The new length replaces the old value at once, before any frame runs.
    EXPECT_EQ(level->text("BlanaPanel/Time"), "18");

    // Past the end of the first count: only the second one runs.
    level->runSeconds(9.5);
    // Nine whole seconds of the second count: 18 - 9 = 9. The first count's end would have fallen
    // within this stretch, so the zero ends below show that it was dropped.
    EXPECT_EQ(level->text("BlanaPanel/Time"), "9");
    EXPECT_EQ(heard.endsOfPowerUp(), 0);
    // 9.5 + 9.4 = 18.9 s after the shield, just short of its end at 19 s; the next 0.2 s crosses
    // that point.
    level->runSeconds(9.4);
    EXPECT_EQ(heard.endsOfPowerUp(), 0);
    level->runSeconds(0.2);
    EXPECT_EQ(heard.endsOfPowerUp(), 1);
    // A further 10 s shows that the end is announced once and not repeated.
    level->runSeconds(10.0);
    EXPECT_EQ(heard.endsOfPowerUp(), 1);
}

TEST_F(HudFixture, NoPowerUpAnnouncedChangesNothing) {
    level->open(1);
    level->startRun();
    Announcements heard;

    // None is not a power-up: switching it "on" must neither show the bar nor start a count. Ten
    // seconds is longer than the 9 s the shortest count takes, so a count started by mistake would
    // be heard ending.
    run().Mod.raise(PlayMod::None, true);
    EXPECT_FALSE(level->shown("BlanaPanel"));
    level->runSeconds(10.0);
    EXPECT_EQ(heard.endsOfPowerUp(), 0);

    run().ActiveMagnet();
    level->runSeconds(2.5);
    // The same for None going "off" while a magnet runs: the bar stays and the count is
    // undisturbed at 8 - 2 = 6.
    run().Mod.raise(PlayMod::None, false);
    EXPECT_TRUE(level->shown("BlanaPanel"));
    EXPECT_EQ(level->text("BlanaPanel/Time"), "6");
}

TEST_F(HudFixture, SwitchingOffHidesTheBarButTheCountGoesOnToItsEnd) {
    level->open(1);
    level->startRun();
    run().ActiveMagnet();
    level->runSeconds(2.5);
    Announcements heard;

    // Switching off hides the bar but does not stop the count. The label is still rewritten while
    // hidden, so at 3.5 s it reads 8 - 3 = 5.
    run().DeactiveMagnet();
    EXPECT_FALSE(level->shown("BlanaPanel"));
    level->runSeconds(1.0);
    EXPECT_EQ(level->text("BlanaPanel/Time"), "5");
    level->runSeconds(5.45);  // 8.95 s after the pickup
    EXPECT_EQ(heard.endsOfPowerUp(), 0);
    level->runSeconds(0.1);
    // Announced at 9.05 s, the same moment as for a magnet that was left running.
    EXPECT_EQ(heard.endsOfPowerUp(), 1);
}

// ------------------------------------------------------------------ play, pause, TV

class PlayPanelsTest : public HudFixtureWith<::testing::TestWithParam<bool>> {};

TEST_P(PlayPanelsTest, TouchControlsComeBackAfterASecondExceptOnTv) {
    const bool tv = GetParam();
    // Set before the level opens, so the interface sees the same mode from its first frame. Each
    // expectation with !tv below covers both runs of the test.
    engine::DesktopJavaRuntime::setTelevisionMode(tv);
    level->open(1);
    level->frames(1);

    level->gui().DisableTips();
    EXPECT_EQ(level->shown("ArrowPanel"), !tv);
    EXPECT_EQ(level->shown("ButtonMenuPanel"), !tv);
    level->frames(1);
    // Hidden at the end of the frame that started the run.
    EXPECT_FALSE(level->shown("ArrowPanel"));
    EXPECT_FALSE(level->shown("ButtonMenuPanel"));
    EXPECT_TRUE(level->shown("ScorePanel"));

    // With the frame already run this is about 0.92 s after the start, and the 0.15 s below makes
    // it 1.07 s, so the two checks stand on either side of the one-second delay.
    level->runSeconds(0.9);
    EXPECT_FALSE(level->shown("ArrowPanel"));
    level->runSeconds(0.15);
    EXPECT_EQ(level->shown("ArrowPanel"), !tv);
    EXPECT_EQ(level->shown("ButtonMenuPanel"), !tv);
    // Long after the delay nothing more may change: touch controls stay up, and on a TV they still
    // have not appeared.
    level->runSeconds(3.0);
    EXPECT_EQ(level->shown("ArrowPanel"), !tv);
    EXPECT_EQ(level->shown("ButtonMenuPanel"), !tv);
}

INSTANTIATE_TEST_SUITE_P(TouchAndTv, PlayPanelsTest, ::testing::Bool());

TEST_F(HudFixture, ThePauseMenuComesOneSecondOfRealTimeAfterThePause) {
    level->open(1);
    level->startRun();

    level->click("ButtonMenuPanel/ButtonPause");
    // Game time is slowed from here on. The delay of the menu is measured in real time, which is
    // what runSeconds counts, so the pause does not stretch it.
    EXPECT_FLOAT_EQ(Time::timeScale(), GameManager::kPauseTimeScale);
    EXPECT_TRUE(level->object("Camera").getComponent<engine::ScreenBlur>()->enabled());
    level->frames(1);
    // The level's own panels go within a frame, while the pause menu is still waiting: for about a
    // second none of the four is shown.
    for (const char* panel : {"ScorePanel", "ArrowPanel", "ButtonMenuPanel", "PausePanel"}) {
        EXPECT_FALSE(level->shown(panel)) << panel;
    }
    level->runSeconds(0.9);
    EXPECT_FALSE(level->shown("PausePanel"));
    level->runSeconds(0.15);
    EXPECT_TRUE(level->shown("PausePanel"));

    level->click("PausePanel/ButtonPlay");
    // Resuming must undo both effects of the pause, the time scale and the blur, in the press
    // itself; the menu follows at the end of the frame.
    EXPECT_EQ(run().CurrentStatus(), GameStatus::Play);
    EXPECT_FLOAT_EQ(Time::timeScale(), GameManager::kPlayTimeScale);
    EXPECT_FALSE(level->object("Camera").getComponent<engine::ScreenBlur>()->enabled());
    level->frames(1);
    EXPECT_FALSE(level->shown("PausePanel"));
}

// ------------------------------------------------------------------ panels that come too late

// A panel scheduled by a status is not shown once the run has left that
// status: a pause resumed within its second, for instance, must not leave the
// pause menu over the running game.
struct LatePanelCase {
    const char* name;
    std::function<void(test::HudLevel&)> enter;
    // Has to be shorter than the delay of the panel under test, or the panel would rightly be up
    // already: 0.5 s against 1 s for the pause menu, 1 s against 2 s for a win and 3 s for a
    // death.
    double leaveAfter;            // seconds of real time
    std::function<void()> leave;  // run inside a frame, as a button press is
    std::vector<const char*> neverShown;
    // Has to reach past the moment the panel was due. A death left after 1 s and watched for 4 s
    // covers 5 s, well beyond the 3 s of the fail panel.
    double watch;  // seconds of real time
    std::function<void(const test::CoreSandbox&)> afterwards = {};

    void PrintTo(const LatePanelCase& c, std::ostream* os) { *os << c.name; }
};

class LatePanelTest : public HudFixtureWith<::testing::TestWithParam<LatePanelCase>> {};

TEST_P(LatePanelTest, IsNotShownOnceTheRunHasLeftItsStatus) {
    const LatePanelCase& c = GetParam();
    level->open(1);
    c.enter(*level);
    level->runSeconds(c.leaveAfter);
    // Leaves the status from within a frame's update, so the change meets the scheduled panels in
    // the same order as it would in play.
    level->inNextUpdate(c.leave);
    // Frames last 1/60 s, so a watch of 3 s is 180 frames. Looking after each one also catches a
    // panel that shows up for a single frame and is hidden again.
    const int frames = static_cast<int>(c.watch * 60.0);
    for (int f = 0; f < frames; ++f) {
        level->frames(1);
        for (const char* panel : c.neverShown) {
            ASSERT_FALSE(level->shown(panel)) << panel << " in frame " << f;
        }
    }
    // Most cases leave this empty, and calling an empty std::function throws.
    if (c.afterwards) {
        c.afterwards(*sandbox);
    }
}

void playing(test::HudLevel& level) {
    level.startRun();
}

INSTANTIATE_TEST_SUITE_P(
    EveryScheduledPanel, LatePanelTest,
    ::testing::Values(LatePanelCase{"PauseResumed",
                                    [](test::HudLevel& l) {
                                        playing(l);
                                        run().Pause();
                                    },
                                    0.5,
                                    [] { run().Play(); },
                                    {"PausePanel"},
                                    3.0},
                      LatePanelCase{"PauseLeftForDeath",
                                    [](test::HudLevel& l) {
                                        playing(l);
                                        run().Pause();
                                    },
                                    0.5,
                                    [] { run().Dead(); },
                                    {"PausePanel"},
                                    2.0},
                      LatePanelCase{"PlayLeftForDeath",
                                    [](test::HudLevel& l) {
                                        // Play is called directly so that the 0.5 s wait starts
                                        // with it: the death then falls inside the second the
                                        // touch controls take to come back.
                                        l.frames(1);
                                        run().Play();
                                    },
                                    0.5,
                                    [] { run().Dead(); },
                                    {"ScorePanel", "ArrowPanel", "ButtonMenuPanel"},
                                    3.0},
                      LatePanelCase{"DeathLeftForPlay",
                                    [](test::HudLevel& l) {
                                        playing(l);
                                        run().Dead();
                                    },
                                    1.0,
                                    [] { run().Play(); },
                                    {"FailPanel"},
                                    4.0},
                      LatePanelCase{
                          "WinLeftForPlay",
                          [](test::HudLevel& l) {
                              playing(l);
                              // Something to lose: with 20 candies collected, totals added without
                              // the panel would change the file from "0;0".
                              Score::Instance().AddCadies(20);
                              run().Win();
                          },
                          1.0,
                          [] { run().Play(); },
                          {"WinnerPanel"},
                          3.0,
                          // The totals grow with the result that is shown, not without it.
                          [](const test::CoreSandbox& files) {
                              EXPECT_EQ(files.readFile("/score.jv"), "0;0");
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ the end of a run

TEST_F(HudFixture, AWinShowsTheResultTwoSecondsLaterWithTheTotalsSaved) {
    // With an ad ready at once, the zero shown at the end means that a win withholds it, not that
    // none had loaded.
    engine::HouseAds::setLoading(engine::HouseAdLoading::Instant);
    level->open(1);
    level->startRun();
    Score::Instance().AddCadies(12);
    Score::Instance().AddMonsters(3);

    run().Win();
    level->runSeconds(1.95);
    EXPECT_FALSE(level->shown("WinnerPanel"));
    // The totals are written together with the panel, not at the win: the file still holds its
    // starting values 0.05 s before the panel is due.
    EXPECT_EQ(sandbox->readFile("/score.jv"), "0;0");
    level->runSeconds(0.1);
    EXPECT_TRUE(level->shown("WinnerPanel"));
    // The total score comes first, then the total candies: 12 candies + 3 monsters = 15, and 12
    // candies.
    EXPECT_EQ(sandbox->readFile("/score.jv"), "15;12");

    level->runSeconds(4.0);
    EXPECT_EQ(level->text("WinnerPanel/Score/ScoreLabel"), "12");
    EXPECT_EQ(level->text("WinnerPanel/Monster/ScoreLabel"), "3");
    EXPECT_EQ(level->text("WinnerPanel/TotalScore"), "15");
    EXPECT_EQ(level->text("WinnerPanel/TotalCandies"), "12");
    // Stars are numbered from 0, so this result of 12 candies is worth exactly one.
    EXPECT_TRUE(level->shown("WinnerPanel/Star_0"));
    EXPECT_FALSE(level->shown("WinnerPanel/Star_1"));
    // A won level shows no ad.
    EXPECT_EQ(engine::HouseAds::log().shown, 0);
}

// A game asked to end in the two seconds before the panel (the page going
// away, which may come back) adds the run then, once: the panel that follows
// adds nothing more. A quit before the win, or after a death, adds nothing.
TEST_F(HudFixture, AQuitBeforeTheWinPanelAddsTheRunOnce) {
    level->open(1);
    level->startRun();
    Score::Instance().AddCadies(12);
    Score::Instance().AddMonsters(3);
    // The run is still playing, so its 12 candies and 3 monsters are not added yet.
    engine::Engine::instance().announceQuit();
    EXPECT_EQ(sandbox->readFile("/score.jv"), "0;0");

    run().Win();
    level->runSeconds(0.5);
    // Half a second after the win, inside the two seconds before the panel: the quit adds the run
    // itself, giving 12 + 3 = 15 and 12.
    engine::Engine::instance().announceQuit();
    EXPECT_EQ(sandbox->readFile("/score.jv"), "15;12");
    // A second quit and then the panel, now 2.5 s after the win, each get the chance to add the
    // run again. The file must still read "15;12" and not "30;24".
    engine::Engine::instance().announceQuit();
    level->runSeconds(2.0);
    EXPECT_TRUE(level->shown("WinnerPanel"));
    EXPECT_EQ(sandbox->readFile("/score.jv"), "15;12");
    level->runSeconds(4.0);
    // The panel also has to show the total with the run counted once, although it did not do the
    // adding.
    EXPECT_EQ(level->text("WinnerPanel/TotalScore"), "15");
}

TEST_F(HudFixture, AQuitAfterADeathAddsNothing) {
    level->open(1);
    level->startRun();
    Score::Instance().AddCadies(12);
    run().Dead();
    // Well inside the three seconds before the fail panel, the same kind of window in which a won
    // run would be added.
    level->runSeconds(0.5);
    engine::Engine::instance().announceQuit();
    EXPECT_EQ(sandbox->readFile("/score.jv"), "0;0");
}

struct DeathAdCase {
    const char* name;
    engine::HouseAdLoading loading;
    double loadDelay;  // real seconds, for loads after a delay
    bool adShown = false;
};

void PrintTo(const DeathAdCase& c, std::ostream* os) {
    *os << c.name;
}

class DeathTest : public HudFixtureWith<::testing::TestWithParam<DeathAdCase>> {};

TEST_P(DeathTest, TheFailPanelComesThreeSecondsLaterWithTheAdOnlyIfItHasLoaded) {
    const DeathAdCase& c = GetParam();
    engine::HouseAds::setLoading(c.loading);
    // Both settings have to be made before the level opens, because the ad is requested as it
    // opens and its loading time runs from there.
    engine::HouseAds::setLoadDelay(c.loadDelay);
    level->open(1);
    level->startRun();

    run().Dead();
    level->frames(1);
    EXPECT_FALSE(level->shown("ScorePanel"));
    level->runSeconds(2.9);
    EXPECT_FALSE(level->shown("FailPanel"));
    // An ad that is ready early still waits for the panel; it must not cover the death itself.
    EXPECT_EQ(engine::HouseAds::log().shown, 0);
    // The earlier frame and 2.9 s make about 2.92 s; this brings it to 3.07 s, just past the three
    // seconds.
    level->runSeconds(0.15);
    EXPECT_TRUE(level->shown("FailPanel"));
    EXPECT_EQ(engine::HouseAds::log().shown, c.adShown ? 1 : 0);
    EXPECT_EQ(engine::AdOverlay::visible(), c.adShown);

    // An ad that loads later stays unseen in this scene.
    level->runSeconds(30.0);
    // Thirty seconds takes the "StillLoading" case well past its 10 s load, so an ad shown late
    // would raise this count.
    EXPECT_EQ(engine::HouseAds::log().shown, c.adShown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    AdLoading, DeathTest,
    ::testing::Values(DeathAdCase{.name = "Loaded",
                                  .loading = engine::HouseAdLoading::Instant,
                                  .loadDelay = 0.0,
                                  .adShown = true},
                      DeathAdCase{.name = "LoadedInTime",
                                  .loading = engine::HouseAdLoading::AfterDelay,
                                  .loadDelay = 2.0,
                                  .adShown = true},
                      DeathAdCase{.name = "StillLoading",
                                  .loading = engine::HouseAdLoading::AfterDelay,
                                  .loadDelay = 10.0},
                      DeathAdCase{.name = "NeverLoads",
                                  .loading = engine::HouseAdLoading::Never,
                                  .loadDelay = 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ leaving the level

struct LeaveCase {
    const char* name;
    int level;
    GameStatus from;
    // Written as panel, slash, button: the test takes the part before the slash as the panel that
    // has to be up before the press.
    const char* button;
    const char* target;  // the scene loaded 1 s after the press
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeaveTest : public HudFixtureWith<::testing::TestWithParam<LeaveCase>> {
  protected:
    // Brings the run to `status` with its panel up.
    void reach(GameStatus status) {
        // Each wait below is the delay of that status's panel plus a tenth of a second: 1 s for a
        // pause, 3 s for a death, 2 s for a win.
        level->startRun();
        if (status == GameStatus::Pause) {
            run().Pause();
            level->runSeconds(1.1);
        } else if (status == GameStatus::Dead) {
            run().Dead();
            level->runSeconds(3.1);
        } else if (status == GameStatus::Win) {
            run().Win();
            level->runSeconds(2.1);
        }
    }
};

TEST_P(LeaveTest, CoversAtOnceShowsLoadingAfterThreeTenthsAndLeavesAfterASecond) {
    const LeaveCase& c = GetParam();
    level->open(c.level);
    reach(c.from);
    // "PausePanel/ButtonRestart" gives "PausePanel".
    const std::string panel = std::string(c.button).substr(0, std::string(c.button).find('/'));
    ASSERT_TRUE(level->shown(panel));
    // Exists in the old scene alone. A restart from level 3 loads "Level3" again, so the scene's
    // name cannot tell whether the reload took place; the marker's disappearance can.
    engine::Scenes::active().createObject("OldSceneMarker");
    Announcements heard;

    level->click(c.button);
    EXPECT_TRUE(level->shown("FadePanel"));
    // The cover is opaque straight after the click, with no frame run and no fade.
    EXPECT_FLOAT_EQ(level->alpha("FadePanel"), 1.0f);
    EXPECT_TRUE(level->object("FadePanel").getComponent<engine::Panel>()->enabled());
    level->frames(1);
    EXPECT_FALSE(level->shown(panel));

    // About 0.22 s after the press, and 0.37 s after the next step, on either side of the 0.3 s
    // delay of the loading panel.
    level->runSeconds(0.2);
    EXPECT_FALSE(level->shown("LoadingPanel"));
    level->runSeconds(0.15);
    EXPECT_TRUE(level->shown("LoadingPanel"));

    // Brings the time to about 0.97 s, when the old scene must still be there; the next 0.1 s
    // passes the full second and the new scene takes over.
    level->runSeconds(0.6);
    // Looking up a missing object throws std::logic_error, so a lookup that does not throw means
    // the marker still exists.
    EXPECT_NO_THROW(level->object("OldSceneMarker"));
    level->runSeconds(0.1);
    EXPECT_EQ(engine::Scenes::activeName(), c.target);
    EXPECT_THROW(level->object("OldSceneMarker"), std::logic_error);
    // Not each way out announces a restart, so the scale is checked just where one was heard. It
    // must be the normal scale at that moment, not the slowed one of the pause.
    if (heard.count(GameStatus::Restart) > 0) {
        EXPECT_FLOAT_EQ(heard.scaleAtRestart, GameManager::kPlayTimeScale);
    }
    // The menu has to run at normal speed. The scale is not compared for levels, which set their
    // own slow scale when they open.
    if (std::string(c.target) == "Menu") {
        EXPECT_FLOAT_EQ(Time::timeScale(), GameManager::kPlayTimeScale);
    }
}

// Next and Continue both lead to the level after the current one, 3 to "Level4". After level 20
// there is no next level, so the same button leads to "GameCompleted".
INSTANTIATE_TEST_SUITE_P(
    EveryLeavingButton, LeaveTest,
    ::testing::Values(
        LeaveCase{"RestartFromPause", 3, GameStatus::Pause, "PausePanel/ButtonRestart", "Level3"},
        LeaveCase{"MenuFromPause", 3, GameStatus::Pause, "PausePanel/ButtonMenu", "Menu"},
        LeaveCase{"RestartAfterDeath", 3, GameStatus::Dead, "FailPanel/ButtonRestart", "Level3"},
        LeaveCase{"NextAfterWin", 3, GameStatus::Win, "WinnerPanel/ButtonNext", "Level4"},
        LeaveCase{"ContinueAfterWin", 3, GameStatus::Win, "WinnerPanel/ButtonContinue", "Level4"},
        LeaveCase{"NextAfterTheLastLevel", 20, GameStatus::Win, "WinnerPanel/ButtonNext",
                  "GameCompleted"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudFixture, ARestartFromThePauseMenuReloadsWithTheRunReset) {
    level->open(2);
    level->startRun();
    Score::Instance().AddCadies(7);
    run().Pause();
    level->runSeconds(1.1);
    // Created after the pause, so the log holds what the restart causes and nothing from the
    // setup.
    Announcements heard;

    // One request was made when the level opened. The counts after the reload build on it: one ad
    // destroyed and a second one requested.
    ASSERT_EQ(engine::HouseAds::log().requests, 1);

    level->click("PausePanel/ButtonRestart");
    level->runSeconds(1.1);
    EXPECT_EQ(heard.count(GameStatus::Restart), 1);
    // The old scene's ad went with it; the new scene asked for its own.
    EXPECT_EQ(engine::HouseAds::log().destroyed, 1);
    EXPECT_EQ(engine::HouseAds::log().requests, 2);
    // Build index 2 is the level that was left, so this is a reload and not a step to another
    // level. Status and candies show that the run did not carry over.
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 2);
    EXPECT_EQ(run().CurrentStatus(), GameStatus::Idle);
    EXPECT_EQ(Score::Instance().GetCurrentCandiesCount(), 0);
    // The reloaded level opens as every level does: its first tip, the run idle.
    EXPECT_TRUE(level->shown("Tip1"));
    EXPECT_TRUE(level->shown("FadePanel"));
    EXPECT_FLOAT_EQ(Time::timeScale(), GameManager::kIdleTimeScale);
}

// ------------------------------------------------------------------ tips

std::vector<int> shownPages(const test::HudLevel& level, const std::string& prefix) {
    // Collects page numbers in rising order, so results compare directly with a sorted list. Names
    // are matched whole: the prefix "Tip" finds "Tip0" but not "TipTV0".
    std::vector<int> pages;
    for (int i = 0; i < kTipPageCount; ++i) {
        if (level.shown(prefix + std::to_string(i))) {
            pages.push_back(i);
        }
    }
    return pages;
}

struct TipsCase {
    int level;
    // Page numbers, first and last both included. Page 0 is not part of the range, since it stays
    // up with each of them.
    int first;
    int last;
};

void PrintTo(const TipsCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class TipsTest : public HudFixtureWith<::testing::TestWithParam<TipsCase>> {};

TEST_P(TipsTest, PagesFromTheFirstToTheLastTipThenStartsTheRun) {
    const TipsCase c = GetParam();
    level->open(c.level);
    level->frames(1);
    EXPECT_EQ(shownPages(*level, "Tip"), (std::vector<int>{0, c.first}));
    // For level 1, pages 1 to 5, four presses lead from page 1 to page 5, and the fifth, after the
    // loop, closes the tips and starts the run.
    for (int page = c.first + 1; page <= c.last; ++page) {
        level->click("Tip0/ButtonNextTip");
        ASSERT_EQ(shownPages(*level, "Tip"), (std::vector<int>{0, page}));
        // Paging must not start the run early; that is left to the press after the last tip.
        EXPECT_EQ(run().CurrentStatus(), GameStatus::Idle);
    }
    level->click("Tip0/ButtonNextTip");
    EXPECT_TRUE(shownPages(*level, "Tip").empty());
    EXPECT_EQ(run().CurrentStatus(), GameStatus::Play);
    EXPECT_FLOAT_EQ(Time::timeScale(), GameManager::kPlayTimeScale);
}

std::vector<TipsCase> everyLevelsTips() {
    std::vector<TipsCase> cases = {{1, 1, 5}, {2, 1, 5}, {3, 6, 7}, {4, 6, 8}, {5, 6, 8},
                                   {6, 6, 9}, {7, 7, 9}, {8, 7, 9}, {9, 7, 10}};
    // Levels from 10 up share one row, so the loop follows TotalLevelCount and new levels are
    // covered without another entry here.
    for (int n = 10; n <= LevelManager::TotalLevelCount; ++n) {
        cases.push_back({n, 8, 11});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, TipsTest, ::testing::ValuesIn(everyLevelsTips()),
                         [](const auto& info) {
                             // Test names have to be unique and hold letters, digits or
                             // underscores; the level number is different in each case.
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(HudFixture, ALevelNumberOutsideTheTableShowsTheLastRow) {
    // Opened by hand with build index 25, which lies outside the table. The expected first tip,
    // page 8, is the one the levels from 10 up begin with.
    engine::Engine::instance().scenes().openNow("Bonus", 25, test::buildLevelInterface);
    level->frames(1);
    EXPECT_EQ(shownPages(*level, "Tip"), (std::vector<int>{0, 8}));
}

struct ShortSetCase {
    int level;
    // How many entries the interface keeps, page 0 included: four entries are pages 0 to 3.
    int pages;
    std::vector<std::vector<int>> shownPerPress;  // before the first press, then after each
};

void PrintTo(const ShortSetCase& c, std::ostream* os) {
    *os << "level " << c.level << " with " << c.pages << " pages";
}

class ShortTipsTest : public HudFixtureWith<::testing::TestWithParam<ShortSetCase>> {};

TEST_P(ShortTipsTest, ASetShorterThanTheRowClosesAfterItsLastPage) {
    const ShortSetCase& c = GetParam();
    level->open(c.level);
    // Shortened before the first frame, when the first tip comes up. The page objects stay in the
    // scene, so shownPages would still notice one shown by mistake.
    level->gui().TipsPanel.resize(static_cast<std::size_t>(c.pages));
    level->frames(1);
    // There is a press after each listed state, so the last one is followed by the press that
    // closes the tips. Level 1 with four entries shows 1, 2 and 3, then starts the run although
    // its row goes on to 5.
    for (const std::vector<int>& shown : c.shownPerPress) {
        ASSERT_EQ(shownPages(*level, "Tip"), shown);
        EXPECT_EQ(run().CurrentStatus(), GameStatus::Idle);
        level->click("Tip0/ButtonNextTip");
    }
    EXPECT_TRUE(shownPages(*level, "Tip").empty());
    EXPECT_EQ(run().CurrentStatus(), GameStatus::Play);
}

INSTANTIATE_TEST_SUITE_P(ShortSets, ShortTipsTest,
                         ::testing::Values(ShortSetCase{1, 4, {{0, 1}, {0, 2}, {0, 3}}},
                                           // Too short for even the first tip of the row.
                                           ShortSetCase{10, 4, {{0}}}));

TEST_F(HudFixture, ATvShowsTheTvPagesAndLeavesTheTouchPagesAlone) {
    engine::DesktopJavaRuntime::setTelevisionMode(true);
    level->open(3);
    level->frames(1);
    // Level 3 uses the same page numbers as on a touch screen, 6 and 7, but from the TV set, so
    // two presses start the run.
    EXPECT_EQ(shownPages(*level, "TipTV"), (std::vector<int>{0, 6}));
    EXPECT_TRUE(shownPages(*level, "Tip").empty());

    level->click("TipTV0/ButtonNextTip");
    EXPECT_EQ(shownPages(*level, "TipTV"), (std::vector<int>{0, 7}));
    level->click("TipTV0/ButtonNextTip");
    EXPECT_TRUE(shownPages(*level, "TipTV").empty());
    EXPECT_EQ(run().CurrentStatus(), GameStatus::Play);
}

// ------------------------------------------------------------------ interstitial request

struct AdRequestCase {
    bool personalize = false;
    const char* logLine;
    // The value expected for the "npa" extra of the request: "1" without consent, and an empty
    // string when the extra is not there.
    const char* npa;
};

void PrintTo(const AdRequestCase& c, std::ostream* os) {
    *os << c.logLine;
}

class InterstitialRequestTest : public HudFixtureWith<::testing::TestWithParam<AdRequestCase>> {};

TEST_P(InterstitialRequestTest, EveryLevelAsksForAnAdPersonalisedOnlyWithConsent) {
    const AdRequestCase c = GetParam();
    std::vector<std::string> lines;
    engine::Log::setSink(
        [&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Set before the level opens, because the request goes out while it opens.
    run().SetPersonalizeAds(c.personalize);
    level->open(1);
    // The sink refers to the local list of lines, so it is removed before the checks and before
    // that list goes out of scope.
    engine::Log::setSink(nullptr);

    const engine::HouseAdLog& ads = engine::HouseAds::log();
    EXPECT_EQ(ads.requests, 1);
    EXPECT_EQ(ads.lastAdUnitId, GameSettings::kInterstitialAdUnitId);
    EXPECT_EQ(ads.lastRequest.extra("npa"), c.npa);
    // An empty text alone could also come from an extra that is present but empty; the number of
    // extras settles that nothing was sent along with consent.
    EXPECT_EQ(ads.lastRequest.extras().size(), c.personalize ? 0u : 1u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.logLine), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Consent, InterstitialRequestTest,
    ::testing::Values(AdRequestCase{.personalize = true, .logLine = "personalized", .npa = ""},
                      AdRequestCase{
                          .personalize = false, .logLine = "non-personalized", .npa = "1"}));

TEST_F(HudFixture, LeavingTheLevelReleasesItsAd) {
    level->open(1);
    // The ad has to live as long as the level does, so that it is still there for a fail panel; it
    // is released when the scene closes.
    EXPECT_EQ(engine::HouseAds::log().destroyed, 0);
    engine::Engine::instance().scenes().openNow(
        engine::Engine::instance().scenes().buildIndexOf("Menu"));
    EXPECT_EQ(engine::HouseAds::log().destroyed, 1);
}

}  // namespace
}  // namespace velmora
