// Upgrades: how the upgrade file is read and written, and what a purchase
// needs and takes.
#include "core/upgrade_manager.hpp"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>

#include "core/score.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

using test::CoreFixture;
using test::CoreFixtureWith;

using Levels = std::array<int, 4>;

// Checks the upgrade levels from stored text to purchase and back. Tests write upgrade.jv, and
// score.jv where candies matter, before they first call Instance(), because the manager takes its
// levels from the file. A purchase then changes the levels and the candy total in memory, and the
// files follow only when each object is saved. The levels are compared as one array in the file's
// own order: shield, magnet, multipler, bonus.
Levels levelsOf(const UpgradeManager& upgrades) {
    return {upgrades.GetLevel(UpgradeType::shield), upgrades.GetLevel(UpgradeType::magnet),
            upgrades.GetLevel(UpgradeType::multipler), upgrades.GetLevel(UpgradeType::bonus)};
}

struct UpgradeFileCase {
    const char* name;
    const char* text;
    Levels levels;
};

// Shown in test output instead of the bytes.
void PrintTo(const UpgradeFileCase& c, std::ostream* os) {
    *os << c.name;
}

class UpgradeFileTest : public CoreFixtureWith<::testing::TestWithParam<UpgradeFileCase>> {};

// Loading must not tidy the file: even text with stray spaces, empty pieces or a wrong count is
// expected back byte for byte.
TEST_P(UpgradeFileTest, LoadsTheLevelsAndLeavesTheFile) {
    const UpgradeFileCase& c = GetParam();
    sandbox->writeFile("/upgrade.jv", c.text);
    EXPECT_EQ(levelsOf(UpgradeManager::Instance()), c.levels);
    EXPECT_EQ(sandbox->readFile("/upgrade.jv"), c.text);
}

// Empty pieces are dropped before counting, so ";;1;;2;3;4" splits into seven pieces and leaves
// the four needed; the closing semicolon of "1;2;3;4;" is harmless for the same reason. A wrong
// count zeroes the four levels together, while a piece that is no number zeroes only itself.
// Levels are not limited on reading, so 9 and -1 stay.
INSTANTIATE_TEST_SUITE_P(
    Texts, UpgradeFileTest,
    ::testing::Values(UpgradeFileCase{"AsSaved", "1;2;3;4;", {1, 2, 3, 4}},
                      UpgradeFileCase{"AsCreated", "2;0;1;0", {2, 0, 1, 0}},
                      UpgradeFileCase{"EmptyPiecesDropped", ";;1;;2;3;4", {1, 2, 3, 4}},
                      UpgradeFileCase{"ThreePieces", "1;2;3", {0, 0, 0, 0}},
                      UpgradeFileCase{"FivePieces", "1;2;3;4;5", {0, 0, 0, 0}},
                      UpgradeFileCase{"OneBadPiece", "1;x;3;4", {1, 0, 3, 4}},
                      UpgradeFileCase{"NoRangeTest", "9;9;9;-1", {9, 9, 9, -1}},
                      UpgradeFileCase{"WhiteSpaceAround", " 1 ;2\t;3;4\n", {1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<UpgradeFileCase>& info) { return info.param.name; });

using UpgradeManagerTest = CoreFixture;

// No file is written beforehand, so the first use of the manager must create it. This text has no
// closing semicolon, unlike the one Save() writes.
TEST_F(UpgradeManagerTest, NewPlayerHasNoUpgradesAndAFile) {
    EXPECT_EQ(levelsOf(UpgradeManager::Instance()), (Levels{0, 0, 0, 0}));
    EXPECT_EQ(sandbox->readFile("/upgrade.jv"), "0;0;0;0");
}

struct PurchaseCase {
    const char* name;
    // Candies held before the purchase, stored as the second piece of score.jv.
    int balance;
    int levelBefore;
    int levelAfter;
    int balanceAfter;
};

// Shown in test output instead of the bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class PurchaseTest : public CoreFixtureWith<::testing::TestWithParam<PurchaseCase>> {};

TEST_P(PurchaseTest, NeedsMoreThanThePriceAndALevelBelowTheTop) {
    const PurchaseCase& c = GetParam();
    sandbox->writeFile("/score.jv", "0;" + std::to_string(c.balance));
    // The multipler level is the third piece, so the level under test goes between the second and
    // third semicolons.
    sandbox->writeFile("/upgrade.jv", "0;0;" + std::to_string(c.levelBefore) + ";0");
    UpgradeManager& upgrades = UpgradeManager::Instance();

    upgrades.Upgrade(UpgradeType::multipler);

    EXPECT_EQ(upgrades.GetLevel(UpgradeType::multipler), c.levelAfter);
    EXPECT_EQ(Score::Instance().GetTotalCandies(), c.balanceAfter);
}

// The price is 800 and the balance must exceed it: 800 buys nothing, 801 buys and leaves 1. The
// top level is 4, and a stored level at or above it is refused without taking candies. There is no
// lower bound, so -2 rises to -1 and 900 candies become 100.
INSTANTIATE_TEST_SUITE_P(
    Purchases, PurchaseTest,
    ::testing::Values(PurchaseCase{"ExactlyThePriceBuysNothing", 800, 0, 0, 800},
                      PurchaseCase{"OneAboveThePriceBuys", 801, 0, 1, 1},
                      PurchaseCase{"ThreeGoesToTheTop", 2000, 3, 4, 1200},
                      PurchaseCase{"TheTopIsRefused", 2000, 4, 4, 2000},
                      PurchaseCase{"AboveTheTopIsRefused", 2000, 9, 9, 2000},
                      PurchaseCase{"BelowZeroStillBuys", 900, -2, -1, 100}),
    [](const ::testing::TestParamInfo<PurchaseCase>& info) { return info.param.name; });

TEST_F(UpgradeManagerTest, PurchasesReachTheFilesOnlyWhenSaved) {
    // Enough for two purchases: 1700 is above 800 and leaves 900, which is still above 800 and
    // leaves 100.
    sandbox->writeFile("/score.jv", "0;1700");
    UpgradeManager& upgrades = UpgradeManager::Instance();

    upgrades.Upgrade(UpgradeType::shield);
    upgrades.Upgrade(UpgradeType::shield);
    EXPECT_EQ(sandbox->readFile("/upgrade.jv"), "0;0;0;0");
    EXPECT_EQ(sandbox->readFile("/score.jv"), "0;1700");

    // The candies and the levels live in separate files, so a purchase is fully stored only after
    // both saves.
    Score::Instance().Save();
    upgrades.Save();
    EXPECT_EQ(sandbox->readFile("/upgrade.jv"), "2;0;0;0;");
    EXPECT_EQ(sandbox->readFile("/score.jv"), "0;100");
}

struct FactorCase {
    // Kept as text because it goes into the file unchanged; it must also fit an int, since the
    // test passes it to std::stoi.
    const char* stored;
    int factor;
};

class CandyFactorTest : public CoreFixtureWith<::testing::TestWithParam<FactorCase>> {};

// The file's value is kept as it is, and the candy factor is that level plus
// one (a stored 9 once multiplied by 5); only a level at the top of an int
// stops there instead of overflowing.
TEST_P(CandyFactorTest, IsTheStoredLevelPlusOne) {
    const FactorCase& c = GetParam();
    sandbox->writeFile("/upgrade.jv", std::string("0;0;") + c.stored + ";0");
    const UpgradeManager& upgrades = UpgradeManager::Instance();
    EXPECT_EQ(upgrades.CandyFactor(), c.factor);
    // The static form must agree with the instance for the same level, without any file.
    EXPECT_EQ(UpgradeManager::CandyFactorAt(std::stoi(c.stored)), c.factor);
    EXPECT_EQ(upgrades.GetLevel(UpgradeType::multipler), std::stoi(c.stored));
}

// 2147483646 is the last level that can still gain one. 2147483647 keeps its own value as the
// factor, while the lowest int needs no such stop and gives -2147483647.
INSTANTIATE_TEST_SUITE_P(StoredLevels, CandyFactorTest,
                         ::testing::Values(FactorCase{"0", 1}, FactorCase{"3", 4},
                                           FactorCase{"4", 5}, FactorCase{"9", 10},
                                           FactorCase{"2147483646", 2147483647},
                                           FactorCase{"2147483647", 2147483647},
                                           FactorCase{"-5", -4},
                                           FactorCase{"-2147483648", -2147483647}));

TEST_F(UpgradeManagerTest, FailedSaveKeepsTheOldFileAndTheLevels) {
    sandbox->writeFile("/score.jv", "0;900");
    sandbox->writeFile("/upgrade.jv", "1;1;1;1;");
    UpgradeManager& upgrades = UpgradeManager::Instance();
    upgrades.Upgrade(UpgradeType::bonus);
    // Comes after the files are set up and the upgrade is bought, so that the save below is the
    // write that fails.
    sandbox->failWrites();

    upgrades.Save();

    EXPECT_EQ(sandbox->readFile("/upgrade.jv"), "1;1;1;1;");
    // The bought bonus level, 1 raised to 2, stays in memory although the file still says 1.
    EXPECT_EQ(levelsOf(upgrades), (Levels{1, 1, 1, 2}));
    EXPECT_EQ(sandbox->errors().size(), 1u);
}

TEST_F(UpgradeManagerTest, AnUpgradeOutsideTheFourIsAnError) {
    UpgradeManager& upgrades = UpgradeManager::Instance();
    // The four upgrades take the values 0 to 3, so 4 is the first value outside them and must
    // throw rather than return a level.
    EXPECT_THROW(upgrades.GetLevel(static_cast<UpgradeType>(4)), std::out_of_range);
}

}  // namespace
}  // namespace velmora
