// Level progress and stars: the levels file, unlocking after a win, the
// stars file with its entries, and moving on to the next scene.
#include "core/level_manager.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/score.hpp"
#include "platform/engine/engine.hpp"
#include "support/game/core_fixture.hpp"
#include "support/platform/root_privileges.hpp"

namespace velmora {
namespace {

using test::CoreFixture;
using test::CoreFixtureWith;

// Checks LevelManager against the two text files it keeps: one number for the highest level, and a
// list of stars separated by semicolons with one entry per level. The helpers zeros and starsText
// build the list a test expects. Most tests write a file first, then ask for LevelManager, and
// finally compare both its answers and the text left on disk, since loading may itself rewrite the
// stars. Wins take their level from the open scene and their stars from the candies in Score, so
// both have to be set up before the unlock.
std::string zeros(int count) {
    std::string text = "0";
    for (int i = 1; i < count; ++i) {
        text += ";0";
    }
    return text;
}

// The stars text with `stars` at the given entries and "0" elsewhere.
std::string starsText(std::vector<std::pair<int, int>> stars, int count = 21) {
    // Each level passed in has to lie below count, because it is used as an index without a check.
    // Asking for {1, 3} with a count of 3 gives "0;3;0".
    std::vector<std::string> entries(static_cast<std::size_t>(count), "0");
    for (auto [level, value] : stars) {
        entries[static_cast<std::size_t>(level)] = std::to_string(value);
    }
    // The first entry is written without a separator, so the count has to be at least one.
    std::string text = entries[0];
    for (std::size_t i = 1; i < entries.size(); ++i) {
        text += ";" + entries[i];
    }
    return text;
}

struct LevelsFileCase {
    const char* name;
    const char* text;
    int maxLevel;
};

// Shown in test output instead of the bytes.
void PrintTo(const LevelsFileCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelsFileTest : public CoreFixtureWith<::testing::TestWithParam<LevelsFileCase>> {};

// Text that cannot be read as one number gives level 1, yet stays in the file as it was: loading
// is no reason to write.
TEST_P(LevelsFileTest, LoadsTheHighestLevelWithoutRangeCheckAndLeavesTheFile) {
    const LevelsFileCase& c = GetParam();
    sandbox->writeFile("/levels.jv", c.text);
    EXPECT_EQ(LevelManager::Instance().GetMaxLevel(), c.maxLevel);
    EXPECT_EQ(sandbox->readFile("/levels.jv"), c.text);
}

// A number is taken as it is, even -3 or 25, and white space around it does no harm. Text such as
// "3;4" is refused as a whole rather than read as 3, and 99999999999 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelsFileTest,
    ::testing::Values(LevelsFileCase{"Plain", "7", 7}, LevelsFileCase{"Zero", "0", 0},
                      LevelsFileCase{"Negative", "-3", -3},
                      LevelsFileCase{"AboveTheLast", "25", 25},
                      LevelsFileCase{"WhiteSpaceAround", " 12\n", 12},
                      LevelsFileCase{"Letters", "abc", 1}, LevelsFileCase{"Empty", "", 1},
                      LevelsFileCase{"TwoNumbers", "3;4", 1},
                      LevelsFileCase{"TooLarge", "99999999999", 1}),
    [](const ::testing::TestParamInfo<LevelsFileCase>& info) { return info.param.name; });

using LevelManagerTest = CoreFixture;

TEST_F(LevelManagerTest, NewPlayerHasTheFirstLevelAndAFile) {
    EXPECT_EQ(LevelManager::Instance().GetMaxLevel(), 1);
    EXPECT_EQ(sandbox->readFile("/levels.jv"), "1");
}

TEST_F(LevelManagerTest, UnreadableLevelsFileLeavesTheFirstLevelPlayable) {
    sandbox->writeFile("/levels.jv", "9");
    // The child process below gives up its root rights and must still be able to enter this
    // directory. Otherwise it would fail on the directory and not on the file.
    ASSERT_EQ(::chmod(sandbox->dataDir().c_str(), 0755), 0);
    // With mode 0 even the owner may not read the file. Root is not held back by the mode, which
    // is why the rights are dropped before the load.
    ASSERT_EQ(::chmod(sandbox->pathOf("/levels.jv").c_str(), 0), 0);
    // Runs in a child process, so the dropped rights do not carry over to the tests that follow.
    // The exit code brings the result back: 0 for level 1 with a logged error, 1 for any other
    // outcome.
    EXPECT_EXIT(
        {
            if (!engine::testing::dropRootPrivileges()) {
                // A code of its own, so that failing to drop the rights is not mistaken for a
                // wrong level.
                _exit(2);
            }
            int maxLevel = LevelManager::Instance().GetMaxLevel();
            _exit(maxLevel == 1 && !sandbox->errors().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ::chmod(sandbox->pathOf("/levels.jv").c_str(), 0644);
    // The fallback to level 1 was not written over the 9, so the player's progress returns once
    // the file can be read again.
    EXPECT_EQ(sandbox->readFile("/levels.jv"), "9");
}

// One win: the files and candies before it, then the level, announcements and stars after it.
struct WinCase {
    const char* name;
    const char* levelsBefore;  // a space in it shows whether the file was written again
    int level;
    int candies;
    const char* starsBefore;  // nullptr: no stars file yet
    int maxLevelAfter;
    std::vector<int> announced;
    const char* levelsAfter;
    int starsAfter;
};

// Shown in test output instead of the bytes.
void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name;
}

class UnlockNextLevelTest : public CoreFixtureWith<::testing::TestWithParam<WinCase>> {};

TEST_P(UnlockNextLevelTest, UnlocksAnnouncesWritesAndRecordsTheStars) {
    const WinCase& c = GetParam();
    sandbox->writeFile("/levels.jv", c.levelsBefore);
    // Without this file the win has to create it, which is how most of the cases run.
    if (c.starsBefore != nullptr) {
        sandbox->writeFile("/stars.jv", c.starsBefore);
    }
    sandbox->openScene(c.level);
    // Stars are worked out from this count, so the candies have to be in place before the unlock.
    Score::Instance().AddCadies(c.candies);
    LevelManager& levels = LevelManager::Instance();
    std::vector<int> announced;
    engine::Subscription s =
        levels.UnlockedNextLevel.subscribe([&](int level) { announced.push_back(level); });

    levels.UnlockNextLevel();

    EXPECT_EQ(levels.GetMaxLevel(), c.maxLevelAfter);
    EXPECT_EQ(announced, c.announced);
    EXPECT_EQ(sandbox->readFile("/levels.jv"), c.levelsAfter);
    EXPECT_EQ(levels.LoadStars(c.level), c.starsAfter);
}

// Stars need more than 10, 50 and 100 candies: 10 gives none and 11 gives one, 50 still one and 51
// two, 100 still two and 101 three. A poorer run does not lower a result, so 60 candies leave 3
// stars alone but raise 1 to 2. Winning level 20 again announces and writes 20, while an earlier
// level writes nothing, as the space kept in " 3" shows.
INSTANTIATE_TEST_SUITE_P(
    Wins, UnlockNextLevelTest,
    ::testing::Values(
        WinCase{"HighestUnlocksNext", " 3", 3, 0, nullptr, 4, {4}, "4", 0},
        WinCase{"EarlierLevelUnlocksNothing", " 3", 2, 20, nullptr, 3, {}, " 3", 1},
        WinCase{"NineteenUnlocksTheLast", "19", 19, 0, nullptr, 20, {20}, "20", 0},
        WinCase{"LastStaysLastButAnnouncesAndWrites", " 20", 20, 0, nullptr, 20, {20}, "20", 0},
        WinCase{"AboveTheHighestJumpsToTheNext", "2", 5, 0, nullptr, 6, {6}, "6", 0},
        WinCase{"TenCandiesNoStar", "1", 1, 10, nullptr, 2, {2}, "2", 0},
        WinCase{"ElevenCandiesOneStar", "1", 1, 11, nullptr, 2, {2}, "2", 1},
        WinCase{"FiftyCandiesOneStar", "1", 1, 50, nullptr, 2, {2}, "2", 1},
        WinCase{"FiftyOneCandiesTwoStars", "1", 1, 51, nullptr, 2, {2}, "2", 2},
        WinCase{"HundredCandiesTwoStars", "1", 1, 100, nullptr, 2, {2}, "2", 2},
        WinCase{"HundredOneCandiesThreeStars", "1", 1, 101, nullptr, 2, {2}, "2", 3},
        WinCase{"PoorerRunKeepsTheBetterResult", "9", 4, 60, "0;0;0;0;3", 9, {}, "9", 3},
        WinCase{"BetterRunRaisesTheResult", "9", 4, 60, "0;0;0;0;1", 9, {}, "9", 2}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return info.param.name; });

TEST_F(LevelManagerTest, OpenNextLevelLoadsTheFollowingSceneOrTheEnd) {
    struct Case {
        int from;
        const char* expected;
    };
    // The level to follow is taken from the open scene each time, so one manager serves all the
    // cases. Level 20 is the last, and the closing scene comes after it.
    for (Case c :
         {Case{0, "Level1"}, Case{7, "Level8"}, Case{19, "Level20"}, Case{20, "GameCompleted"}}) {
        sandbox->openScene(c.from);
        LevelManager::Instance().OpenNextLevel();
        // OpenNextLevel leaves the load waiting, and the active scene changes only when it is
        // carried out here.
        engine::Engine::instance().scenes().applyPendingLoad();
        EXPECT_EQ(engine::Scenes::activeName(), c.expected) << "from " << c.from;
    }
}

TEST_F(LevelManagerTest, FirstLoadOfStarsCreatesTwentyOneZeros) {
    std::optional<std::vector<int>> stars = LevelManager::Instance().LoadStars();
    ASSERT_TRUE(stars.has_value());
    EXPECT_EQ(*stars, std::vector<int>(21, 0));
    EXPECT_EQ(sandbox->readFile("/stars.jv"), zeros(21));
    // 21 digits and the 20 separators between them, with no line end or closing semicolon.
    EXPECT_EQ(sandbox->readFile("/stars.jv").size(), 41u);
}

TEST_F(LevelManagerTest, SaveStarsOnAShortFileExtendsItWithEmptyEntries) {
    sandbox->writeFile("/stars.jv", "0;3;2");
    LevelManager& levels = LevelManager::Instance();

    // Entry 5 lies past the three in the file. Entries 3 and 4 are filled in empty, and 15 more
    // separators after the 1 bring the list to 21 entries.
    levels.SaveStars(5, 1);
    EXPECT_EQ(sandbox->readFile("/stars.jv"), "0;3;2;;;1" + std::string(15, ';'));

    std::optional<std::vector<int>> stars = levels.LoadStars();
    ASSERT_TRUE(stars.has_value());
    EXPECT_EQ(*stars,
              (std::vector<int>{0, 3, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Loading reads the empty entries as 0 and writes them back that way, so the file differs from
    // what SaveStars left.
    EXPECT_EQ(sandbox->readFile("/stars.jv"), starsText({{1, 3}, {2, 2}, {5, 1}}));
}

// The first win of a new player is recorded together with the new file.
TEST_F(LevelManagerTest, SaveStarsOnAMissingFileCreatesItAndRecords) {
    LevelManager::Instance().SaveStars(4, 2);
    EXPECT_EQ(sandbox->readFile("/stars.jv"), starsText({{4, 2}}));
}

TEST_F(LevelManagerTest, SaveStarsOutsideTheListWritesNothing) {
    // Short and partly unreadable on purpose: a save that rewrote the file would at least make it
    // longer, and so could not go unnoticed.
    const std::string before = "0;1;2;;x";
    sandbox->writeFile("/stars.jv", before);
    LevelManager& levels = LevelManager::Instance();
    levels.SaveStars(-1, 3);
    // The list has entries 0 to 20, so 21 is the first one past its end.
    levels.SaveStars(21, 3);
    EXPECT_EQ(sandbox->readFile("/stars.jv"), before);
}

// An entry that cannot be read is worth no stars and is written back as
// "0", so the next load succeeds instead of failing every time.
TEST_F(LevelManagerTest, LoadStarsHealsEntriesThatDoNotParse) {
    sandbox->writeFile("/stars.jv", "0;x;2; ;3;;+1; 2 ");
    LevelManager& levels = LevelManager::Instance();

    std::optional<std::vector<int>> stars = levels.LoadStars();
    ASSERT_TRUE(stars.has_value());
    EXPECT_EQ(*stars,
              (std::vector<int>{0, 0, 2, 0, 3, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Only entries that failed to parse are replaced. "+1" and " 2 " are readable and keep their
    // spelling, and 13 zeros fill the 8 entries up to 21.
    EXPECT_EQ(sandbox->readFile("/stars.jv"), "0;0;2;0;3;0;+1; 2 ;" + zeros(13));
    EXPECT_EQ(levels.LoadStars(), stars);
    EXPECT_TRUE(sandbox->errors().empty());
}

TEST_F(LevelManagerTest, ExtraEntriesAreKept) {
    sandbox->writeFile("/stars.jv", starsText({{3, 1}, {23, 2}}, 25));
    LevelManager& levels = LevelManager::Instance();

    // Entry 23 counts as inside the list because this file has 25 entries. With the usual 21 the
    // call would be ignored.
    levels.SaveStars(23, 3);
    std::optional<std::vector<int>> stars = levels.LoadStars();

    ASSERT_TRUE(stars.has_value());
    EXPECT_EQ(stars->size(), 25u);
    EXPECT_EQ(sandbox->readFile("/stars.jv"), starsText({{3, 1}, {23, 3}}, 25));
}

TEST_F(LevelManagerTest, LoadOneLevelsStars) {
    // Entry 2 is empty and reads as 0. Asking for a level outside the list also gives 0 and not an
    // error, so a caller cannot tell it from a level without stars.
    sandbox->writeFile("/stars.jv", "0;3;;2");
    LevelManager& levels = LevelManager::Instance();
    EXPECT_EQ(levels.LoadStars(1), 3);
    EXPECT_EQ(levels.LoadStars(2), 0);
    EXPECT_EQ(levels.LoadStars(3), 2);
    EXPECT_EQ(levels.LoadStars(-1), 0);
    EXPECT_EQ(levels.LoadStars(21), 0);
}

TEST_F(LevelManagerTest, StarsFileErrorsAreLoggedAndGiveNothing) {
    // A directory where the file should be can be neither read nor replaced.
    std::filesystem::create_directory(sandbox->pathOf("/stars.jv"));
    LevelManager& levels = LevelManager::Instance();

    // The whole list reports failure as nullopt, while the call for one level turns the same
    // failure into 0.
    EXPECT_EQ(levels.LoadStars(), std::nullopt);
    EXPECT_EQ(levels.LoadStars(2), 0);
    levels.SaveStars(2, 3);

    // One error for each of the three calls above: a failure is logged every time and not just the
    // first.
    EXPECT_EQ(sandbox->errors().size(), 3u);
    EXPECT_TRUE(std::filesystem::is_directory(sandbox->pathOf("/stars.jv")));
}

}  // namespace
}  // namespace velmora
