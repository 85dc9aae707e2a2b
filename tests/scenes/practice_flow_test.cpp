// Practice, the ghost and watching as a player meets them: from the level
// grid's Practice and Watch choices and the pause panel's "Practice from
// here" into the real levels and back, with the saves and the data folder
// looked at before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/game_manager.hpp"
#include "core/ghost_run.hpp"
#include "core/level_tries.hpp"
#include "core/options.hpp"
#include "core/practice_run.hpp"
#include "core/run_mode.hpp"
#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "hud/progress_line.hpp"
#include "menus/levels_buttons.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_rewind.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/replay.hpp"
#include "platform/input/replay_player.hpp"
#include "platform/ui/ui_rect.hpp"
#include "player/ghost.hpp"
#include "scenes/build_list.hpp"
#include "scenes/practice_prefabs.hpp"
#include "support/game/proof_runs.hpp"
#include "support/game/screen_driver.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using test::proofRun;

class PracticeFlowTest : public test::ScreenFixture {
  protected:
    // Every file of the data folder but the log and the lock, byte for byte.
    std::map<std::string, std::string> dataFolder() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(sandbox->dataDir())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("velmora.")) {
                continue;
            }
            files[name] = sandbox->readFile("/" + name);
        }
        return files;
    }
    // A normal run of `level` played by `replay` to its end, headless.
    void playNormally(int level, engine::Replay replay, int extraFrames = 200) {
        engine::Engine& e = engine::Engine::instance();
        const std::int64_t frames = replay.frameCount();
        engine::ReplayPlayer player(std::move(replay));
        e.setInputSource(&player);
        RunMode::request(RunKind::Normal);
        e.scenes().openNow(level);
        e.runHeadlessFrames(static_cast<int>(frames) + extraFrames);
        e.scenes().openNow(e.scenes().buildIndexOf("Menu"));
        e.setInputSource(&screens->input);
    }
    void openLevelGrid() {
        screens->open("Menu");
        screens->click("MainPanel/ButtonLevels");
        screens->frames(2);
        ASSERT_TRUE(screens->shown("LevelsPanel"));
    }
    void chooseLevel(int level) {
        const auto* grid = screens->ui("LevelsPanel/Grid").getComponent<LevelsButtons>();
        grid->Buttons()[static_cast<std::size_t>(level - 1)]->gameObject().sendMessage("OnClick");
        screens->frames(2);
    }
    // Frames until the scene is `name`; false when it never comes.
    bool runUntilScene(const std::string& name, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (screens->sceneName() == name) {
                return true;
            }
            screens->frames(1);
        }
        return screens->sceneName() == name;
    }
};

TEST_F(PracticeFlowTest, APracticeRunAndAWatchedOneLeaveTheDataFolderAsItWas) {
    playNormally(1, proofRun(1));
    LevelTries tries = LevelTries::load();
    ASSERT_TRUE(tries.won(1));
    const std::map<std::string, std::string> before = dataFolder();
    for (const char* file :
         {"score.jv", "levels.jv", "stars.jv", "upgrade.jv", "best_runs.json", "ghost_01.json"}) {
        ASSERT_TRUE(before.count(file)) << file;
    }

    // Practice level 2, which the win opened: it dies and goes back, again and again.
    openLevelGrid();
    screens->click("LevelsPanel/ButtonPractice");
    chooseLevel(2);
    ASSERT_EQ(screens->sceneName(), engine::Scenes::active().name());
    ASSERT_EQ(engine::Scenes::activeBuildIndex(), 2);
    EXPECT_EQ(RunMode::current(), RunKind::Practice);
    screens->back();  // skips the tips
    for (int i = 0; i < 60 * 40 && PracticeRun::returns() < 2; ++i) {
        screens->frames(1);
    }
    EXPECT_GE(PracticeRun::returns(), 2);
    EXPECT_FALSE(screens->shown("FailPanel"));
    EXPECT_TRUE(screens->shown("PracticeTag"));
    screens->frames(30);
    screens->back();  // leaves practice
    ASSERT_TRUE(runUntilScene("Menu", 120));
    screens->frames(2);
    EXPECT_TRUE(screens->shown("LevelsPanel")) << "back at the level grid";
    EXPECT_EQ(dataFolder(), before);

    // Watch level 1, won: its proof run plays to the finish and the grid comes back.
    screens->click("LevelsPanel/ButtonWatch");
    chooseLevel(1);
    ASSERT_EQ(engine::Scenes::activeBuildIndex(), 1);
    EXPECT_TRUE(screens->shown("WatchTag"));
    ASSERT_TRUE(runUntilScene("Menu", 60 * 70));
    screens->frames(2);
    EXPECT_TRUE(screens->shown("LevelsPanel"));
    EXPECT_EQ(dataFolder(), before);
}

// Back while the runner is already falling: it dies on the way out, and
// still the grid comes, not the flag.
TEST_F(PracticeFlowTest, BackLeavesPracticeEvenWhenTheRunnerFallsOnTheWayOut) {
    openLevelGrid();
    screens->click("LevelsPanel/ButtonPractice");
    chooseLevel(1);
    screens->back();  // skips the tips
    const engine::GameObject* runner = engine::Scenes::active().findWithTag("Player");
    for (int i = 0; i < 60 * 20 && runner->transform().position().y > -14.0f; ++i) {
        screens->frames(1);
    }
    ASSERT_LE(runner->transform().position().y, -14.0f) << "the runner never fell";
    ASSERT_EQ(PracticeRun::returns(), 0);
    // At once: the run has a fraction of a second left to fall.
    screens->input.tap("Cancel");
    ASSERT_TRUE(runUntilScene("Menu", 180));
    EXPECT_EQ(PracticeRun::returns(), 0);
}

// Quitting the game right after a practice run's win, or a watched one's,
// adds nothing to the totals; quitting a normal run mid-way keeps its ghost
// with its marker, as leaving it does.
TEST_F(PracticeFlowTest, AQuitAfterAPracticeWinEarnsNothingAndAQuitMidRunKeepsTheGhost) {
    engine::Engine& e = engine::Engine::instance();
    // The saves as a first start writes them.
    openLevelGrid();
    Score::Instance();
    UpgradeManager::Instance();
    for (RunKind kind : {RunKind::Practice, RunKind::Watch}) {
        const std::map<std::string, std::string> before = dataFolder();
        engine::ReplayPlayer player(proofRun(1));
        e.setInputSource(&player);
        RunMode::request(kind);
        e.scenes().openNow(1);
        for (int i = 0; i < 60 * 70 && GameManager::Instance().CurrentStatus() != GameStatus::Win;
             ++i) {
            e.runHeadlessFrames(1);
        }
        ASSERT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Win);
        e.runHeadlessFrames(30);
        e.announceQuit();
        e.scenes().closeActive();
        e.setInputSource(&screens->input);
        EXPECT_EQ(dataFolder(), before) << static_cast<int>(kind);
    }

    engine::ReplayPlayer player(proofRun(1));
    e.setInputSource(&player);
    RunMode::request(RunKind::Normal);
    e.scenes().openNow(1);
    e.runHeadlessFrames(60 * 20);
    // A page closed in a browser ends with the announcement alone.
    e.announceQuit();
    EXPECT_TRUE(Ghost::shownFor(1)) << "the marker's run is the ghost's";
    e.scenes().closeActive();
    e.setInputSource(&screens->input);
}

TEST_F(PracticeFlowTest, TheGridPractisesWatchesOrRefusesTheChosenLevel) {
    openLevelGrid();
    // The bottom row lies left to right as the keys and the remote walk it.
    const auto& cells = screens->ui("LevelsPanel/Grid").getComponent<LevelsButtons>()->Buttons();
    for (std::size_t i = 21; i < cells.size(); ++i) {
        EXPECT_LT(cells[i - 1]->getComponent<engine::UiRect>()->canvasCenter().x,
                  cells[i]->getComponent<engine::UiRect>()->canvasCenter().x)
            << cells[i]->gameObject().name();
    }
    EXPECT_EQ(screens->text("LevelsPanel/Title"), "Choose a level");
    screens->click("LevelsPanel/ButtonWatch");
    EXPECT_EQ(screens->text("LevelsPanel/Title"), "Watch a level");
    chooseLevel(1);
    EXPECT_EQ(screens->sceneName(), "Menu") << "level 1 was neither won nor tried";
    EXPECT_EQ(screens->text("LevelsPanel/Notice"), "Win level 1 or try it three times to watch it");
    // Back leaves the choice first, then the panel.
    screens->click("LevelsPanel/ButtonBack");
    EXPECT_EQ(screens->text("LevelsPanel/Title"), "Choose a level");
    EXPECT_TRUE(screens->shown("LevelsPanel"));
    screens->click("LevelsPanel/ButtonBack");
    EXPECT_FALSE(screens->shown("LevelsPanel"));
}

TEST_F(PracticeFlowTest, ThreeTriesOpenALevelsWatchChoice) {
    LevelTries tries;
    for (int i = 0; i < LevelTries::kTriesBeforeWatch; ++i) {
        tries.countTry(1);
    }
    ASSERT_TRUE(tries.save());
    openLevelGrid();
    screens->click("LevelsPanel/ButtonWatch");
    chooseLevel(1);
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 1);
    EXPECT_EQ(RunMode::current(), RunKind::Watch);
}

TEST_F(PracticeFlowTest, ThePracticeKeyPractisesTheHighlightedLevel) {
    openLevelGrid();
    screens->press("Practice");
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 1);
    EXPECT_EQ(RunMode::current(), RunKind::Practice);
}

TEST_F(PracticeFlowTest, ALockedLevelIsNotPractised) {
    openLevelGrid();
    screens->click("LevelsPanel/ButtonPractice");
    chooseLevel(5);
    EXPECT_EQ(screens->sceneName(), "Menu");
}

// A normal run that stops on the pause panel's "Practice from here" goes on
// from where it stood as a practice run: a death there comes back to it.
TEST_F(PracticeFlowTest, PracticeFromHereMakesTheRunAPracticeRunFromWhereItStands) {
    screens->open(1);
    screens->back();  // skips the tips
    screens->frames(60 * 3);
    ASSERT_EQ(RunMode::current(), RunKind::Normal);
    screens->back();  // pauses
    screens->frames(70);
    ASSERT_TRUE(screens->shown("PausePanel"));
    const std::int64_t here = engine::SceneRewind::frame();
    screens->click("PausePanel/ButtonPracticeHere");
    screens->frames(1);
    EXPECT_EQ(RunMode::current(), RunKind::Practice);
    ASSERT_NE(PracticeRun::last(), nullptr);
    EXPECT_EQ(PracticeRun::last()->frame, here);
    EXPECT_TRUE(screens->shown("PracticeTag"));
    for (int i = 0; i < 60 * 30 && PracticeRun::returns() == 0; ++i) {
        screens->frames(1);
    }
    ASSERT_EQ(PracticeRun::returns(), 1);
    EXPECT_GE(engine::SceneRewind::frame(), here);
    EXPECT_EQ(RunMode::current(), RunKind::Practice);
    screens->frames(60 * 4);
    EXPECT_FALSE(screens->shown("FailPanel"));
}

// The ghost runs the kept best run step for step, and its path ends where
// the progress line's best-run marker stands.
TEST_F(PracticeFlowTest, TheGhostRunsTheBestRunAndEndsAtItsMarker) {
    // The best run dies at the first wall; the one watched runs on past it.
    constexpr int kSameInputs = 60 * 9;
    playNormally(1, proofRun(1, kSameInputs));
    const std::optional<GhostRun> best = GhostRun::load(1);
    ASSERT_TRUE(best);
    ASSERT_FALSE(best->won);
    ASSERT_LT(best->reached, 1.0f);

    engine::Engine& e = engine::Engine::instance();
    engine::ReplayPlayer player(proofRun(1));
    e.setInputSource(&player);
    e.scenes().openNow(1);
    const engine::GameObject* runner = engine::Scenes::active().find(kGhostRunner);
    ASSERT_NE(runner, nullptr);
    const Ghost* ghost = runner->getComponent<Ghost>();
    const engine::GameObject* figure = runner->findChild(kGhostFigure);
    ASSERT_NE(figure, nullptr);
    const ProgressLine* line =
        engine::Scenes::active().find("Canvas")->getComponent<ProgressLine>();
    const engine::GameObject* hero = engine::Scenes::active().findWithTag("Player");
    int shownFrames = 0;
    float lastShare = -1.0f;
    for (int i = 0; i < 60 * 20; ++i) {
        e.runHeadlessFrames(1);
        EXPECT_FLOAT_EQ(line->Best(), best->reached);
        if (!figure->activeSelf()) {
            continue;
        }
        ++shownFrames;
        ASSERT_LT(ghost->step(), best->steps.size());
        const GhostRun::Step& at = best->steps[ghost->step()];
        EXPECT_EQ(figure->transform().position().x, at.x) << "frame " << i;
        EXPECT_EQ(figure->transform().position().y, at.y) << "frame " << i;
        EXPECT_LE(line->GhostProgress(), line->Best() + 1e-4f) << "frame " << i;
        // While both runs had the same inputs, the ghost is where the character is.
        if (i < kSameInputs) {
            EXPECT_NEAR(figure->transform().position().x, hero->transform().position().x, 1e-3f)
                << "frame " << i;
            EXPECT_NEAR(figure->transform().position().y, hero->transform().position().y, 1e-3f)
                << "frame " << i;
        }
        lastShare = line->GhostProgress();
    }
    EXPECT_GT(shownFrames, 60 * 5);
    EXPECT_NEAR(lastShare, line->Best(), 1e-4f) << "the ghost's path ends at the marker";
    EXPECT_FALSE(figure->activeSelf()) << "gone at the end of its path";
    e.setInputSource(&screens->input);
}

TEST_F(PracticeFlowTest, NoGhostRunsWhenItIsSwitchedOffOrIsNotTheMarkersRun) {
    playNormally(1, proofRun(1, 60 * 9));
    ASSERT_TRUE(Ghost::shownFor(1));
    Options options = Options::load();
    options.ghostOn = false;
    ASSERT_TRUE(options.save());
    EXPECT_FALSE(Ghost::shownFor(1)) << "switched off";
    options.ghostOn = true;
    ASSERT_TRUE(options.save());
    sandbox->writeFile("/best_runs.json", R"({"1": 0.95})");
    EXPECT_FALSE(Ghost::shownFor(1)) << "the marker shows a run that got farther";
    RunMode::request(RunKind::Watch);
    RunMode::sceneOpening(true);
    sandbox->writeFile("/best_runs.json",
                       "{\"1\": " + std::to_string(GhostRun::load(1)->reached) + "}");
    EXPECT_FALSE(Ghost::shownFor(1)) << "a watched run";
}

}  // namespace
}  // namespace velmora
