// The run state: its transitions with their announcements and time scales,
// the order of announcement and storage, power-ups, restart and win.
#include "core/game_manager.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/level_manager.hpp"
#include "core/score.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

using engine::Time;
using test::CoreFixture;
using test::CoreFixtureWith;

// Checks GameManager by comparing what it announces, as plain text, with the state it holds
// afterwards. The name functions turn statuses and power-ups into words, Recorder collects them in
// the order raised, and reach and invoke set up and perform one step of the transition table. The
// table is run as one parameterized test per row, and the power-ups have a smaller table of their
// own. The remaining tests look inside the callbacks, where the order of announcing, storing,
// reloading and saving can be seen.
std::string name(GameStatus status) {
    switch (status) {
        case GameStatus::Idle:
            return "Idle";
        case GameStatus::Play:
            return "Play";
        case GameStatus::Pause:
            return "Pause";
        case GameStatus::Restart:
            return "Restart";
        case GameStatus::Dead:
            return "Dead";
        case GameStatus::Win:
            return "Win";
    }
    return "?";
}

// An overload beside the one for GameStatus, so Recorder can write both kinds of announcement into
// one list. The final return is reached only by a value that is none of the enumerators.
std::string name(PlayMod mod) {
    switch (mod) {
        case PlayMod::Magnet:
            return "Magnet";
        case PlayMod::Shield:
            return "Shield";
        case PlayMod::None:
            return "None";
    }
    return "?";
}

// Writes every announcement of the run state as text, in the order raised.
class Recorder {
  public:
    // Both callbacks hold the address of this object, so a Recorder has to stay where it was built
    // and must not be copied or moved. It hears only what is raised after its construction, which
    // is why the tests create it once their setup is done.
    explicit Recorder(GameManager& game)
        : status_(game.Status.subscribe([this](GameStatus s) { seen.push_back(name(s)); })),
          mod_(game.Mod.subscribe(
              [this](PlayMod m, bool on) { seen.push_back(name(m) + (on ? " on" : " off")); })) {}

    // Declared ahead of the subscriptions on purpose: members are built in this order and
    // destroyed in reverse, so the list exists for as long as the callbacks that write to it.
    std::vector<std::string> seen;

  private:
    engine::Subscription status_;
    engine::Subscription mod_;
};

// The order matters: PrintTo for Transition uses the value as an index into its array of names, so
// a new call needs its name at the same position there.
enum class Call { Play, Idle, Pause, Dead, Win, Restart };

void invoke(GameManager& game, Call call) {
    switch (call) {
        case Call::Play:
            return game.Play();
        case Call::Idle:
            return game.Idle();
        case Call::Pause:
            return game.Pause();
        case Call::Dead:
            return game.Dead();
        case Call::Win:
            return game.Win();
        case Call::Restart:
            return game.Restart();
    }
}

// Brings a fresh run state into `status` by the operations a level uses.
void reach(GameManager& game, GameStatus status) {
    // A new run state is already Idle. Restart is announced but not kept as a status, since the
    // run ends up Idle, so there is nothing to reach for it either. Dead and Win are entered from
    // Play, as in a real level.
    switch (status) {
        case GameStatus::Idle:
        case GameStatus::Restart:
            return;
        case GameStatus::Play:
            return game.Play();
        case GameStatus::Pause:
            game.Play();
            return game.Pause();
        case GameStatus::Dead:
            game.Play();
            return game.Dead();
        case GameStatus::Win:
            game.Play();
            return game.Win();
    }
}

// Differs from the three scales below, so finding 0.5 after a call proves that the call did not
// set the scale.
constexpr float kUntouched = 0.5f;  // the time scale before the call
constexpr float kPlay = 1.0f;
// Small but not zero, and different from the idle scale, so the table can tell a paused run from
// an idle one. The comparison is exact, so a change of this value in the game has to be made here
// too.
constexpr float kPause = 1e-7f;
constexpr float kIdle = 1e-11f;

// One row of the table: the status before, the call, and all that must hold after it.
struct Transition {
    GameStatus from;
    Call call;
    GameStatus to;
    // The exact list in order, so an extra announcement fails the row as much as a missing one.
    std::vector<std::string> announced;
    float timeScale;
    PlayMod modAfter;  // the magnet was switched on before the call
};

// GoogleTest finds this by its parameter type and uses it wherever it prints a row. It gives text
// such as "Idle_Play", which also becomes the test's name, so it must stay unique and keep to
// letters, digits and underscores.
void PrintTo(const Transition& t, std::ostream* os) {
    static const char* const calls[] = {"Play", "Idle", "Pause", "Dead", "Win", "Restart"};
    *os << name(t.from) << "_" << calls[static_cast<int>(t.call)];
}

// This list and the next are copied into the table while it is initialized, so both have to be
// defined above it.
const std::vector<std::string> kNone;
// Play from any other status ends the power-up first and then announces the status. The text is
// "Shield off" even though the magnet is the one switched on in these rows.
const std::vector<std::string> kPlayed{"Shield off", "Play"};

// Every cell of the transition table; a dash there is a call that announces
// nothing and leaves the status (and, but for Play and Idle, the time scale).
const Transition kTransitions[] = {
    {GameStatus::Idle, Call::Play, GameStatus::Play, kPlayed, kPlay, PlayMod::None},
    {GameStatus::Idle, Call::Idle, GameStatus::Idle, kNone, kIdle, PlayMod::Magnet},
    {GameStatus::Idle, Call::Pause, GameStatus::Pause, {"Pause"}, kPause, PlayMod::Magnet},
    {GameStatus::Idle, Call::Dead, GameStatus::Dead, {"Dead"}, kUntouched, PlayMod::None},
    {GameStatus::Idle, Call::Win, GameStatus::Win, {"Win"}, kUntouched, PlayMod::Magnet},
    {GameStatus::Idle, Call::Restart, GameStatus::Idle, {"Restart"}, kPlay, PlayMod::None},

    {GameStatus::Play, Call::Play, GameStatus::Play, kNone, kPlay, PlayMod::Magnet},
    {GameStatus::Play, Call::Idle, GameStatus::Idle, {"Idle"}, kIdle, PlayMod::Magnet},
    {GameStatus::Play, Call::Pause, GameStatus::Pause, {"Pause"}, kPause, PlayMod::Magnet},
    {GameStatus::Play, Call::Dead, GameStatus::Dead, {"Dead"}, kUntouched, PlayMod::None},
    {GameStatus::Play, Call::Win, GameStatus::Win, {"Win"}, kUntouched, PlayMod::Magnet},
    {GameStatus::Play, Call::Restart, GameStatus::Idle, {"Restart"}, kPlay, PlayMod::None},

    {GameStatus::Pause, Call::Play, GameStatus::Play, kPlayed, kPlay, PlayMod::None},
    {GameStatus::Pause, Call::Idle, GameStatus::Idle, {"Idle"}, kIdle, PlayMod::Magnet},
    {GameStatus::Pause, Call::Pause, GameStatus::Pause, kNone, kUntouched, PlayMod::Magnet},
    {GameStatus::Pause, Call::Dead, GameStatus::Dead, {"Dead"}, kUntouched, PlayMod::None},
    {GameStatus::Pause, Call::Win, GameStatus::Win, {"Win"}, kUntouched, PlayMod::Magnet},
    {GameStatus::Pause, Call::Restart, GameStatus::Idle, {"Restart"}, kPlay, PlayMod::None},

    {GameStatus::Dead, Call::Play, GameStatus::Play, kPlayed, kPlay, PlayMod::None},
    {GameStatus::Dead, Call::Idle, GameStatus::Idle, {"Idle"}, kIdle, PlayMod::Magnet},
    {GameStatus::Dead, Call::Pause, GameStatus::Dead, kNone, kUntouched, PlayMod::Magnet},
    {GameStatus::Dead, Call::Dead, GameStatus::Dead, kNone, kUntouched, PlayMod::Magnet},
    {GameStatus::Dead, Call::Win, GameStatus::Dead, kNone, kUntouched, PlayMod::Magnet},
    {GameStatus::Dead, Call::Restart, GameStatus::Idle, {"Restart"}, kPlay, PlayMod::None},

    {GameStatus::Win, Call::Play, GameStatus::Play, kPlayed, kPlay, PlayMod::None},
    {GameStatus::Win, Call::Idle, GameStatus::Idle, {"Idle"}, kIdle, PlayMod::Magnet},
    {GameStatus::Win, Call::Pause, GameStatus::Win, kNone, kUntouched, PlayMod::Magnet},
    {GameStatus::Win, Call::Dead, GameStatus::Win, kNone, kUntouched, PlayMod::Magnet},
    {GameStatus::Win, Call::Win, GameStatus::Win, kNone, kUntouched, PlayMod::Magnet},
    {GameStatus::Win, Call::Restart, GameStatus::Idle, {"Restart"}, kPlay, PlayMod::None},
};

// CoreFixtureWith puts the sandbox on top of the given GoogleTest base, so the body can use both
// the sandbox and GetParam.
class GameManagerTransitionTest : public CoreFixtureWith<::testing::TestWithParam<Transition>> {};

TEST_P(GameManagerTransitionTest, AnnouncesSetsTheTimeScaleAndStores) {
    const Transition& t = GetParam();
    // Win unlocks the level after the open one and Restart loads the open one again, so a level
    // scene has to be open for those rows.
    sandbox->openScene(3);
    GameManager& game = GameManager::Instance();
    reach(game, t.from);
    // Stops here when the starting status was not reached, so that a failed setup is not taken for
    // a wrong transition.
    ASSERT_EQ(game.CurrentStatus(), t.from);
    // Comes after reach, because the Play inside it would have ended the magnet. The time scale is
    // overwritten after reach for the same reason, and the recorder comes last so that none of
    // this setup is in its list.
    game.ActiveMagnet();
    Time::setTimeScale(kUntouched);
    Recorder recorder(game);

    invoke(game, t.call);

    EXPECT_EQ(game.CurrentStatus(), t.to);
    EXPECT_EQ(recorder.seen, t.announced);
    // Compared exactly rather than nearly: the pause and idle scales are so small that a tolerance
    // could take one for the other, or for zero.
    EXPECT_EQ(Time::timeScale(), t.timeScale);
    EXPECT_EQ(game.CurrentPlayMod(), t.modAfter);
}

// Reuses PrintTo, so a failing row can be picked out by a name such as "Win_Dead" instead of a
// number.
std::string transitionName(const ::testing::TestParamInfo<Transition>& info) {
    return ::testing::PrintToString(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryCell, GameManagerTransitionTest, ::testing::ValuesIn(kTransitions),
                         transitionName);

using GameManagerTest = CoreFixture;

TEST_F(GameManagerTest, StartsIdleWithoutPowerUpAndKeepsTheScreenAwake) {
    GameManager& game = GameManager::Instance();
    EXPECT_EQ(&game, &GameManager::Instance());
    EXPECT_EQ(game.CurrentStatus(), GameStatus::Idle);
    EXPECT_EQ(game.CurrentPlayMod(), PlayMod::None);
    EXPECT_EQ(game.CurrentDeadAnimation(), DeadAnimation::normal);
    EXPECT_FALSE(game.PersonalizeAds());
    EXPECT_TRUE(Time::screenNeverSleeps());
}

// Nothing in this test asks for the instance before the threads do, so they can compete for its
// creation. A second instance would show up as a different address.
TEST_F(GameManagerTest, InstanceIsCreatedOnceWhenManyThreadsAskAtOnce) {
    std::vector<GameManager*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Each thread writes to its own element of a vector that no longer grows, so no lock is
        // needed. The index is captured by value because the loop goes on changing it while the
        // threads run.
        threads.emplace_back([&seen, i] { seen[i] = &GameManager::Instance(); });
    }
    for (std::thread& thread : threads) {
        // All threads have to be finished before the vector is read below, and a std::thread
        // destroyed without a join ends the program.
        thread.join();
    }
    for (GameManager* each : seen) {
        EXPECT_EQ(each, seen.front());
    }
}

// Subscribers read the previous value inside their callback, because each
// announcement comes before the value it announces is stored.
TEST_F(GameManagerTest, AnnouncesBeforeStoring) {
    sandbox->openScene(2);
    GameManager& game = GameManager::Instance();
    std::vector<std::string> seenInside;
    engine::Subscription status = game.Status.subscribe([&](GameStatus s) {
        seenInside.push_back(name(s) + " while " + name(game.CurrentStatus()));
    });
    engine::Subscription mod = game.Mod.subscribe([&](PlayMod m, bool on) {
        seenInside.push_back(name(m) + (on ? " on" : " off") + " while " +
                             name(game.CurrentPlayMod()));
    });

    // Play has to end the shield first, and that is heard while the shield is still stored and the
    // status is still Idle. When the magnet comes on next, the stored power-up is None, so the end
    // of the shield had been stored by then.
    game.ActiveShield();
    game.Play();
    game.ActiveMagnet();
    game.Pause();

    EXPECT_EQ(seenInside, (std::vector<std::string>{"Shield on while None",
                                                    "Shield off while Shield", "Play while Idle",
                                                    "Magnet on while None", "Pause while Play"}));
}

TEST_F(GameManagerTest, PauseSetsTheTimeScaleBeforeItsAnnouncement) {
    GameManager& game = GameManager::Instance();
    game.Play();
    float seen = 0.0f;
    // Subscribed after Play, so Pause is the one announcement heard. Had it not been heard, the
    // value would still be 0 and the check would fail.
    engine::Subscription s = game.Status.subscribe([&](GameStatus) { seen = Time::timeScale(); });
    game.Pause();
    EXPECT_EQ(seen, 1e-7f);
}

TEST_F(GameManagerTest, DeathStoresItsAnimationFirstEvenWhenIgnored) {
    sandbox->openScene(4);
    GameManager& game = GameManager::Instance();
    DeadAnimation seen = DeadAnimation::normal;
    engine::Subscription s =
        game.Status.subscribe([&](GameStatus) { seen = game.CurrentDeadAnimation(); });
    game.Play();
    // The callback reads the animation while the death is being announced, so it has to be stored
    // before that, unlike the status itself.
    game.Dead(DeadAnimation::blesk);
    EXPECT_EQ(seen, DeadAnimation::blesk);

    game.Play();
    game.Win();
    // Puts the animation back, so that finding blesk at the end can come only from the ignored
    // call below.
    game.SetCurrentDeadAnimation(DeadAnimation::normal);
    Recorder recorder(game);
    // A won run cannot die: the status stays and nothing is announced. The animation passed in is
    // stored all the same, because that happens before the status is looked at.
    game.Dead(DeadAnimation::blesk);
    EXPECT_EQ(game.CurrentStatus(), GameStatus::Win);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(game.CurrentDeadAnimation(), DeadAnimation::blesk);
}

TEST_F(GameManagerTest, RestartResetsTheRunReloadsTheSceneAndThenAnnounces) {
    sandbox->openScene(6);
    GameManager& game = GameManager::Instance();
    Score& score = Score::Instance();
    // Added before the subscription below, so the list starts with the reset to 0 and not with
    // this gain.
    score.AddCadies(5);
    game.Play();
    game.ActiveShield();
    std::vector<std::string> order;
    engine::Subscription candies = score.CandiesChanged.subscribe(
        [&](int count) { order.push_back("candies " + std::to_string(count)); });
    // Restart works the other way round from the other calls: by the time it is announced, the run
    // is already idle, the power-up is gone and the scene load is waiting. A listener may
    // therefore rely on the new state here.
    engine::Subscription status = game.Status.subscribe([&](GameStatus s) {
        EXPECT_EQ(game.CurrentStatus(), GameStatus::Idle);
        EXPECT_EQ(game.CurrentPlayMod(), PlayMod::None);
        EXPECT_TRUE(engine::Engine::instance().scenes().hasPendingLoad());
        order.push_back(name(s));
    });

    game.Restart();
    // Restart only queues the load, so it has to be carried out by hand before the active scene
    // can be checked.
    engine::Engine::instance().scenes().applyPendingLoad();
    // The run is idle already, so this announces nothing and the list must still end with
    // "Restart".
    game.Idle();

    EXPECT_EQ(order, (std::vector<std::string>{"candies 0", "Restart"}));
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 6);
    EXPECT_EQ(score.GetCurrentCandiesCount(), 0);
}

TEST_F(GameManagerTest, WinAnnouncesBeforeUnlockingAndUnlocksOnce) {
    sandbox->openScene(1);
    GameManager& game = GameManager::Instance();
    LevelManager& levels = LevelManager::Instance();
    std::vector<std::string> order;
    // Notes the highest level and the levels file as they are at the moment of each announcement.
    // Both still say 1 when Win is heard, so the unlock and the write come after it.
    engine::Subscription status = game.Status.subscribe([&](GameStatus s) {
        order.push_back(name(s) + " at max " + std::to_string(levels.GetMaxLevel()) + " file " +
                        sandbox->readFile("/levels.jv"));
    });
    engine::Subscription unlocked = levels.UnlockedNextLevel.subscribe(
        [&](int level) { order.push_back("unlocked " + std::to_string(level)); });

    game.Play();
    game.Win();
    // A won run ignores a second Win. If it did not, the list would have a second win and a second
    // unlock.
    game.Win();

    EXPECT_EQ(order, (std::vector<std::string>{"Play at max 1 file 1", "Win at max 1 file 1",
                                               "unlocked 2"}));
    EXPECT_EQ(sandbox->readFile("/levels.jv"), "2");
}

// One row of the power-up table; its name serves as both the printed text and the name of the
// test.
struct PowerUpCase {
    const char* name;
    PlayMod before;
    // A pointer to a member function without arguments, so the same body can run any of the
    // switches on any starting power-up.
    void (GameManager::*call)();
    std::vector<std::string> announced;
    PlayMod after;
};

// Shown in test output instead of the bytes.
void PrintTo(const PowerUpCase& c, std::ostream* os) {
    *os << c.name;
}

class GameManagerPowerUpTest : public CoreFixtureWith<::testing::TestWithParam<PowerUpCase>> {};

// Power-ups work in any status and switch only what they name, but the
// (Shield, off) announcement stands for "every power-up ends".
TEST_P(GameManagerPowerUpTest, AnnouncesThenStores) {
    const PowerUpCase& c = GetParam();
    // No run is started here, so the switches are tried in the idle state.
    GameManager& game = GameManager::Instance();
    if (c.before == PlayMod::Magnet) {
        game.ActiveMagnet();
    } else if (c.before == PlayMod::Shield) {
        game.ActiveShield();
    }
    // Created after the starting power-up is set, so its announcement is not counted as one of the
    // call's own.
    Recorder recorder(game);
    (game.*c.call)();
    EXPECT_EQ(recorder.seen, c.announced);
    EXPECT_EQ(game.CurrentPlayMod(), c.after);
}

// Taking the magnet over a shield raises "Magnet on" alone, so a listener that shows the shield
// gets no "Shield off" to go by. DeactiveMod says "Shield off" even when the magnet was on or
// nothing was, so listeners have to accept an end without a matching start.
INSTANTIATE_TEST_SUITE_P(
    Each, GameManagerPowerUpTest,
    ::testing::Values(
        PowerUpCase{
            "MagnetOn", PlayMod::None, &GameManager::ActiveMagnet, {"Magnet on"}, PlayMod::Magnet},
        PowerUpCase{"MagnetOverShield",
                    PlayMod::Shield,
                    &GameManager::ActiveMagnet,
                    {"Magnet on"},
                    PlayMod::Magnet},
        PowerUpCase{
            "ShieldOn", PlayMod::None, &GameManager::ActiveShield, {"Shield on"}, PlayMod::Shield},
        PowerUpCase{"MagnetOff",
                    PlayMod::Magnet,
                    &GameManager::DeactiveMagnet,
                    {"Magnet off"},
                    PlayMod::None},
        PowerUpCase{"ShieldOff",
                    PlayMod::Shield,
                    &GameManager::DeactiveShield,
                    {"Shield off"},
                    PlayMod::None},
        PowerUpCase{"ModOffWhileMagnet",
                    PlayMod::Magnet,
                    &GameManager::DeactiveMod,
                    {"Shield off"},
                    PlayMod::None},
        PowerUpCase{"ModOffWithNone",
                    PlayMod::None,
                    &GameManager::DeactiveMod,
                    {"Shield off"},
                    PlayMod::None}),
    [](const ::testing::TestParamInfo<PowerUpCase>& info) { return info.param.name; });

TEST_F(GameManagerTest, HintIsAnnouncedAndChangesNothingElse) {
    GameManager& game = GameManager::Instance();
    game.Play();
    game.ActiveMagnet();
    // Taken after Play has set it, so the comparison at the end shows whether the hint changed it.
    const float scale = engine::Time::timeScale();
    std::vector<GameStatus> statuses;
    engine::Subscription status =
        game.Status.subscribe([&](GameStatus s) { statuses.push_back(s); });

    // Heard by nobody, it is not kept for a later listener either.
    game.OnShowHint(HintType::jump);
    // This listener comes after the jump hint, so the list may hold only the double jump.
    std::vector<HintType> hints;
    engine::Subscription s = game.Hint.subscribe([&](HintType h) { hints.push_back(h); });
    game.OnShowHint(HintType::dobleJump);

    EXPECT_EQ(hints, std::vector<HintType>{HintType::dobleJump});
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(game.CurrentStatus(), GameStatus::Play);
    EXPECT_EQ(game.CurrentPlayMod(), PlayMod::Magnet);
    EXPECT_EQ(engine::Time::timeScale(), scale);
}

}  // namespace
}  // namespace velmora
