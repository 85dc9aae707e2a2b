// The score: how the score file is read, the run counters and their
// announcements, the lifetime totals and when they reach the file.
#include "core/score.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/game/core_fixture.hpp"
#include "support/platform/root_privileges.hpp"

namespace velmora {
namespace {

using test::CoreFixture;
using test::CoreFixtureWith;

// One score file text and the two totals that reading it must give. The name also becomes the last
// part of the test's own name.
struct ScoreFileCase {
    const char* name;
    const char* text;
    int totalScore;
    int totalCandies;
};

// Shown in test output instead of the bytes.
void PrintTo(const ScoreFileCase& c, std::ostream* os) {
    *os << c.name;
}

class ScoreFileTest : public CoreFixtureWith<::testing::TestWithParam<ScoreFileCase>> {};

// Reading never rewrites an existing file, whatever it holds.
TEST_P(ScoreFileTest, LoadsTheTotalsAndLeavesTheFile) {
    const ScoreFileCase& c = GetParam();
    sandbox->writeFile("/score.jv", c.text);
    // The file has to be in place before this call, because the totals checked below come from
    // what it held.
    Score& score = Score::Instance();
    EXPECT_EQ(score.GetTotalScore(), c.totalScore);
    EXPECT_EQ(score.GetTotalCandies(), c.totalCandies);
    EXPECT_EQ(sandbox->readFile("/score.jv"), c.text);
}

// Empty pieces are dropped before the pieces are counted, so ";;152;;34;" still counts as two. Any
// count other than two gives zero for both totals, while a bad piece zeroes only its own: "abc;34"
// keeps the 34. White space around a number is ignored, inside it makes the piece bad, and so does
// a value one past either 32-bit limit. The lowest int is spelled -2147483647 - 1 because
// 2147483648 does not fit an int before the minus applies.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScoreFileTest,
    ::testing::Values(
        ScoreFileCase{"Plain", "152;34", 152, 34},
        ScoreFileCase{"EmptyPiecesDropped", ";;152;;34;", 152, 34},
        ScoreFileCase{"OnePiece", "152", 0, 0}, ScoreFileCase{"ThreePieces", "1;2;3", 0, 0},
        ScoreFileCase{"Empty", "", 0, 0}, ScoreFileCase{"OnlySeparators", ";;;", 0, 0},
        ScoreFileCase{"FirstBad", "abc;34", 0, 34}, ScoreFileCase{"SecondBad", "152;abc", 152, 0},
        ScoreFileCase{"WhiteSpaceAround", " 152 ;34\r\n", 152, 34},
        ScoreFileCase{"Signs", "-5;+7", -5, 7},
        ScoreFileCase{"Limits", "2147483647;-2147483648", 2147483647, -2147483647 - 1},
        ScoreFileCase{"TooLarge", "2147483648;-2147483649", 0, 0},
        ScoreFileCase{"SpaceInside", "1 2;- 3", 0, 0}, ScoreFileCase{"BlankPiece", " ;34", 0, 34},
        ScoreFileCase{"NotDecimal", "0x10;1e3", 0, 0}),
    [](const ::testing::TestParamInfo<ScoreFileCase>& info) { return info.param.name; });

using ScoreTest = CoreFixture;

// Nothing calls Save here: asking for the totals when there is no file is enough to create one.
TEST_F(ScoreTest, NewPlayerStartsAtZeroAndGetsAFile) {
    Score& score = Score::Instance();
    EXPECT_EQ(score.GetTotalScore(), 0);
    EXPECT_EQ(score.GetTotalCandies(), 0);
    EXPECT_EQ(sandbox->readFile("/score.jv"), "0;0");
}

// A file that is there but cannot be read leaves a new player's totals (not
// -1) and is not overwritten, so nothing in it is lost.
TEST_F(ScoreTest, UnreadableFileGivesZeroTotalsAndStaysUntouched) {
    sandbox->writeFile("/score.jv", "152;34");
    // The child below gives up root, so the folder itself must stay open to other users. Otherwise
    // the failure could come from the folder and not from the file's mode.
    ASSERT_EQ(::chmod(sandbox->dataDir().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(sandbox->pathOf("/score.jv").c_str(), 0), 0);
    // The body runs in a child process, so the dropped privileges end with it and the parent can
    // still restore the mode. Dropping them is needed because root reads a file whatever its mode
    // says.
    EXPECT_EXIT(
        {
            if (!engine::testing::dropRootPrivileges()) {
                // Code 2 tells a failed drop of privileges apart from code 1, which means wrong
                // totals or no logged error.
                _exit(2);
            }
            Score& score = Score::Instance();
            bool zeros = score.GetTotalScore() == 0 && score.GetTotalCandies() == 0;
            _exit(zeros && !sandbox->errors().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ::chmod(sandbox->pathOf("/score.jv").c_str(), 0644);
    EXPECT_EQ(sandbox->readFile("/score.jv"), "152;34");
}

TEST_F(ScoreTest, CandiesAreMultipliedAndAnnouncedCreaturesAreNot) {
    Score& score = Score::Instance();
    // Both events write to one list, so the check covers their order as well as their counts.
    std::vector<std::string> seen;
    engine::Subscription candies = score.CandiesChanged.subscribe(
        [&](int count) { seen.push_back("candies " + std::to_string(count)); });
    engine::Subscription monsters = score.MonsterChanged.subscribe(
        [&](int count) { seen.push_back("monsters " + std::to_string(count)); });

    score.AddCadies(1);
    // The multiplier applies only to candies added from here on: the count goes from 1 to 1 + 1 *
    // 3 = 4. Creatures added under the same multiplier count plainly, 1 and then 1 + 2 = 3.
    score.SetMultipler(3);
    score.AddCadies(1);
    score.AddMonsters(1);
    score.AddMonsters(2);
    score.Reset();

    EXPECT_EQ(seen, (std::vector<std::string>{"candies 1", "candies 4", "monsters 1", "monsters 3",
                                              "candies 0", "monsters 0"}));
    EXPECT_EQ(score.GetCurrentCandiesCount(), 0);
    EXPECT_EQ(score.GetCurrentMonsterCount(), 0);
}

// The total score grows by the run's candies and its creatures, 100 + 40 + 3 = 143, while the
// candy balance grows by the candies alone, 500 + 40 = 540.
TEST_F(ScoreTest, CalculateScoreAddsTheRunAndWrites) {
    sandbox->writeFile("/score.jv", "100;500");
    Score& score = Score::Instance();
    score.AddCadies(40);
    score.AddMonsters(3);

    score.CalculateScore();

    EXPECT_EQ(score.GetTotalCandies(), 540);
    EXPECT_EQ(score.GetTotalScore(), 143);
    EXPECT_EQ(sandbox->readFile("/score.jv"), "143;540");
    // The run's counters stay for the result panel.
    EXPECT_EQ(score.GetCurrentCandiesCount(), 40);
    EXPECT_EQ(score.GetCurrentMonsterCount(), 3);
}

TEST_F(ScoreTest, SpendingStopsAtZeroAndReachesTheFileOnlyOnSave) {
    sandbox->writeFile("/score.jv", "7;500");
    Score& score = Score::Instance();
    // Taking 800 from 500 leaves 0, not -300. The file keeps the old balance until Save is called.
    score.RemoveTotalCadies(800);
    EXPECT_EQ(score.GetTotalCandies(), 0);
    EXPECT_EQ(sandbox->readFile("/score.jv"), "7;500");
    score.Save();
    EXPECT_EQ(sandbox->readFile("/score.jv"), "7;0");
}

TEST_F(ScoreTest, NegativeTotalsAreWrittenWithTheirSign) {
    sandbox->writeFile("/score.jv", "-12;3");
    Score& score = Score::Instance();
    score.Save();
    EXPECT_EQ(sandbox->readFile("/score.jv"), "-12;3");
}

// A total read from the file at the top of 32 bits stays there: a win never
// makes it, or the saved file, negative.
TEST_F(ScoreTest, TotalsStopAtTheTopInsteadOfTurningNegative) {
    // Both sums would pass the 32-bit top: 2147483600 + 195 is 148 above it, and the score already
    // stands at it before 198 is added.
    sandbox->writeFile("/score.jv", "2147483647;2147483600");
    Score& score = Score::Instance();
    score.AddCadies(195);
    score.AddMonsters(3);

    score.CalculateScore();

    EXPECT_EQ(score.GetTotalCandies(), 2147483647);
    EXPECT_EQ(score.GetTotalScore(), 2147483647);
    EXPECT_EQ(sandbox->readFile("/score.jv"), "2147483647;2147483647");
}

TEST_F(ScoreTest, RunCountersStopAtTheTopToo) {
    Score& score = Score::Instance();
    score.SetMultipler(5);
    // The product 5 * 1,000,000,000 is itself too large for 32 bits, so the multiplication has to
    // be held at the top, not just the sum that follows.
    score.AddCadies(1'000'000'000);
    score.AddMonsters(2147483647);
    score.AddMonsters(1);
    EXPECT_EQ(score.GetCurrentCandiesCount(), 2147483647);
    EXPECT_EQ(score.GetCurrentMonsterCount(), 2147483647);
}

TEST_F(ScoreTest, FailedWriteKeepsTheOldFileAndTheNewTotals) {
    sandbox->writeFile("/score.jv", "10;20");
    Score& score = Score::Instance();
    score.AddCadies(5);
    // Writes fail only from here on, after the old file is in place and its totals are loaded.
    sandbox->failWrites();

    score.CalculateScore();

    EXPECT_EQ(sandbox->readFile("/score.jv"), "10;20");
    // The run still counts in memory, 10 + 5 = 15 and 20 + 5 = 25, although the file keeps the old
    // totals.
    EXPECT_EQ(score.GetTotalScore(), 15);
    EXPECT_EQ(score.GetTotalCandies(), 25);
    ASSERT_EQ(sandbox->errors().size(), 1u);
    EXPECT_NE(sandbox->errors()[0].find("score"), std::string::npos);
}

}  // namespace
}  // namespace velmora
