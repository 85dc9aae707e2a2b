// The level-selection grid: locks and stars from the saved progress, and the
// highlight's wrapping over the level rows and the bottom row.
#include "menus/levels_buttons.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/level_manager.hpp"
#include "menus/button_level.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/label.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

engine::PrefabRef levelButtonTemplate() {
    return engine::makePrefab("LevelButton", [](engine::GameObject& o) {
        o.addComponent<engine::Button>();
        ButtonLevel& level = o.addComponent<ButtonLevel>();
        engine::Scene& s = o.scene();
        level.Lock = s.createObject("Lock", &o);
        level.Star1 = s.createObject("Star1", &o);
        level.Star2 = s.createObject("Star2", &o);
        level.Star3 = s.createObject("Star3", &o);
        level.Label = &s.createObject("Label", &o).addComponent<engine::Label>();
    });
}

class LevelsButtonsTest : public test::CoreFixture {
  protected:
    // Opens the menu's grid with `fixedButtons` buttons in the bottom row.
    void open(int fixedButtons, int startIndex = 0) {
        engine::Engine& e = engine::Engine::instance();
        e.setInputSource(&input);
        sandbox->openScene(21);
        engine::Scene& s = engine::Scenes::active();
        engine::Scene::Construction scope(s);
        engine::GameObject& panel = s.createObject("Levels");
        grid = &panel.addComponent<LevelsButtons>();
        grid->ButtonTemplate = levelButtonTemplate();
        grid->StartPosition = {-220, 100};
        grid->startIndex = startIndex;
        for (int i = 0; i < fixedButtons; ++i) {
            grid->ButtonsStatic.push_back(
                &s.createObject("Fixed" + std::to_string(i)).addComponent<engine::Button>());
        }
        grid->CancelButton = grid->ButtonsStatic.empty() ? engine::Ref<engine::Button>()
                                                         : grid->ButtonsStatic.front();
    }
    void frame() { engine::Engine::instance().runHeadlessFrames(1); }
    void press(float h, float v) {
        input.setAxis("Horizontal", h);
        input.setAxis("Vertical", v);
        frame();
        input.setAxis("Horizontal", 0);
        input.setAxis("Vertical", 0);
        frame();
    }
    ButtonLevel* level(int ordinal) const {
        return grid->Buttons()[static_cast<std::size_t>(ordinal - 1)]
            ->gameObject()
            .getComponent<ButtonLevel>();
    }
    static bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

    engine::ScriptedInput input;
    LevelsButtons* grid = nullptr;
};

TEST_F(LevelsButtonsTest, LocksAndStarsComeFromTheSavedProgress) {
    sandbox->writeFile("/levels.jv", "3");
    sandbox->writeFile("/stars.jv", "0;1;2;3;5;0;3");
    open(2);
    frame();
    ASSERT_EQ(grid->Buttons().size(), 22u);
    struct Row {
        int ordinal;
        bool locked = false;
        int stars;
    };
    for (const Row& r :
         {Row{.ordinal = 1, .stars = 1}, Row{.ordinal = 2, .stars = 2},
          Row{.ordinal = 3, .stars = 3}, Row{.ordinal = 4, .locked = true, .stars = 0},
          Row{.ordinal = 6, .locked = true, .stars = 0},
          Row{.ordinal = 20, .locked = true, .stars = 0}}) {
        ButtonLevel* b = level(r.ordinal);
        EXPECT_EQ(b->level(), r.ordinal);
        EXPECT_EQ(b->isLock(), r.locked) << r.ordinal;
        EXPECT_EQ(shown(b->Lock), r.locked) << r.ordinal;
        int stars = shown(b->Star1) + shown(b->Star2) + shown(b->Star3);
        EXPECT_EQ(stars, r.stars) << r.ordinal;
        EXPECT_EQ(b->Label->text, std::to_string(r.ordinal));
    }
    // Columns 110 apart, rows 50 apart downwards.
    EXPECT_EQ(grid->Buttons()[6]->transform().localPosition(), engine::Vec3(-110, 50, 0));
}

TEST_F(LevelsButtonsTest, StarValuesShowAtMostThree) {
    sandbox->writeFile("/levels.jv", "20");
    sandbox->writeFile("/stars.jv", "0;0;1;2;3;5");
    open(1);
    frame();
    const int expected[] = {0, 1, 2, 3, 3};
    for (int i = 0; i < 5; ++i) {
        ButtonLevel* b = level(i + 1);
        EXPECT_EQ(shown(b->Star1) + shown(b->Star2) + shown(b->Star3), expected[i])
            << "level " << i + 1;
    }
}

TEST_F(LevelsButtonsTest, UnreadableStarsShowNoStarsButNumbersAndLocks) {
    sandbox->writeFile("/levels.jv", "2");
    // A folder where the stars file should be: the star list cannot be read.
    std::filesystem::create_directory(sandbox->pathOf("/stars.jv"));
    open(1);
    frame();
    EXPECT_FALSE(level(1)->isLock());
    EXPECT_FALSE(shown(level(1)->Star1));
    EXPECT_TRUE(level(3)->isLock());
}

TEST_F(LevelsButtonsTest, ClickingOpensUnlockedLevelsOnly) {
    sandbox->writeFile("/levels.jv", "1");
    open(1);
    frame();
    level(2)->gameObject().sendMessage("OnClick");
    frame();
    EXPECT_EQ(engine::Scenes::activeName(), "Menu");
    level(1)->gameObject().sendMessage("OnClick");
    frame();
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 1);
}

TEST_F(LevelsButtonsTest, StartIndexShiftsNumbersButNotTheStarEntry) {
    sandbox->writeFile("/levels.jv", "3");
    sandbox->writeFile("/stars.jv", "0;2;0;1");
    open(1, 2);
    frame();
    ButtonLevel* first = level(1);
    EXPECT_EQ(first->level(), 3);
    EXPECT_FALSE(first->isLock());
    EXPECT_EQ(shown(first->Star1) + shown(first->Star2) + shown(first->Star3), 2);
}

// Each of the four directions, held for twenty frames, moves one cell.
TEST_F(LevelsButtonsTest, HoldingAnyDirectionForTwentyFramesMovesOnce) {
    struct Hold {
        const char* name;
        float h, v;
        int index;
    };
    // From level 7 (row 1, column 1).
    const Hold holds[] = {
        {"right", 1, 0, 7}, {"left", -1, 0, 5}, {"down", 0, -1, 11}, {"up", 0, 1, 1}};
    sandbox->writeFile("/levels.jv", "20");
    open(2);
    frame();
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.name);
        press(0, -1);
        press(1, 0);
        ASSERT_EQ(grid->SelectedIndex(), 6);
        input.setAxis("Horizontal", hold.h);
        input.setAxis("Vertical", hold.v);
        for (int i = 0; i < 20; ++i) {
            frame();
        }
        EXPECT_EQ(grid->SelectedIndex(), hold.index);
        input.setAxis("Horizontal", 0);
        input.setAxis("Vertical", 0);
        frame();
        // Back to level 1 for the next direction.
        grid->gameObject().setActive(false);
        grid->gameObject().setActive(true);
        frame();
    }
}

TEST_F(LevelsButtonsTest, HighlightWrapsOverTheLevelRowsAndTheShortBottomRow) {
    sandbox->writeFile("/levels.jv", "20");
    open(2);
    frame();
    EXPECT_EQ(grid->SelectedIndex(), 0);
    struct Move {
        float h, v;
        int expected;
    };
    const Move moves[] = {
        {0, 1, 20},   // up from the top row wraps to the bottom row, column 0
        {-1, 0, 20},  // left from its first button: column 4 is beyond the row, so 0
        {1, 0, 21},   // right to its last button
        {1, 0, 20},   // right from its last button goes to its first
        {0, -1, 0},   // down from the bottom row wraps to row 0, same column
        {1, 0, 1},   {1, 0, 2},
        {1, 0, 3},   {0, 1, 20},  // up to the bottom row: no button at column 3, so its first
        {0, 1, 15},               // up again into the level rows, column 0
        {-1, 0, 19},              // left wraps to the last column
    };
    for (const Move& m : moves) {
        press(m.h, m.v);
        EXPECT_EQ(grid->SelectedIndex(), m.expected) << "after h=" << m.h << " v=" << m.v;
    }
    input.tap("Submit");
    frame();
    frame();
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 20);
}

}  // namespace
}  // namespace velmora
