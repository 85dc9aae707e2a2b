// What every save file shares: a temporary file left by an interrupted write
// is never taken for the save, and no write leaves one behind; a file the
// game cannot use whole is kept aside, with one warning, before it is first
// written over; a file far larger than the game ever writes is not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/level_manager.hpp"
#include "core/save_file.hpp"
#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "platform/os/app_identity.hpp"
#include "platform/storage/storage.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

using test::CoreFixture;
using test::CoreFixtureWith;

struct SaveFileCase {
    const char* name;
    const char* file;
    const char* saved;           // what the file holds before
    std::function<void()> load;  // reads the file (and writes it once)
    std::function<bool()> loadedTheSave;
    const char* afterWrite;
};

// Shown in test output instead of the bytes.
void PrintTo(const SaveFileCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFileTest : public CoreFixtureWith<::testing::TestWithParam<SaveFileCase>> {};

int temporariesIn(const std::filesystem::path& dir) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        count += engine::Storage::isTemporaryName(entry.path().filename().string());
    }
    return count;
}

// The leftovers stay until the game takes the folder at its next start.
TEST_P(SaveFileTest, LeftoverTemporaryIsNeverTakenForTheSave) {
    const SaveFileCase& c = GetParam();
    const std::string ours = "/." + engine::AppIdentity::name() + "." + std::string(c.file + 1);
    const std::string temporary = ours + ".4711-1.tmp";
    const std::string another = ours + ".4711-2.tmp";
    sandbox->writeFile(c.file, c.saved);
    sandbox->writeFile(temporary, "9;9;9;9;9;9");
    sandbox->writeFile(another, "9;9;9;9;9;9");
    sandbox->openScene(1);

    c.load();

    EXPECT_TRUE(c.loadedTheSave());
    EXPECT_EQ(sandbox->readFile(c.file), c.afterWrite);
    EXPECT_EQ(temporariesIn(sandbox->dataDir()), 2) << "the write left one of its own";
    EXPECT_TRUE(sandbox->errors().empty());
    EXPECT_TRUE(sandbox->warnings().empty());
    EXPECT_FALSE(sandbox->fileExists(std::string(c.file) + ".damaged"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryFile, SaveFileTest,
    ::testing::Values(
        SaveFileCase{"Score", "/score.jv", "4;5", [] { Score::Instance().Save(); },
                     [] { return Score::Instance().GetTotalCandies() == 5; }, "4;5"},
        SaveFileCase{"Levels", "/levels.jv", "1",
                     [] { LevelManager::Instance().UnlockNextLevel(); },
                     [] { return LevelManager::Instance().GetMaxLevel() == 2; }, "2"},
        SaveFileCase{"Stars", "/stars.jv", "0;2", [] { LevelManager::Instance().SaveStars(1, 1); },
                     [] { return LevelManager::Instance().LoadStars(1) == 2; },
                     "0;2;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0"},
        SaveFileCase{"Upgrades", "/upgrade.jv", "1;0;0;3",
                     [] { UpgradeManager::Instance().Save(); },
                     [] { return UpgradeManager::Instance().GetLevel(UpgradeType::bonus) == 3; },
                     "1;0;0;3;"}),
    [](const ::testing::TestParamInfo<SaveFileCase>& info) { return info.param.name; });

// --- damaged files ---

struct DamagedCase {
    const char* name;
    const char* file;
    std::string saved;            // what the file holds before
    std::function<void()> write;  // reads the file, then writes over it
    std::function<bool()> readAsTheRulesSay;
    const char* afterWrite;
    const char* wrong;  // in the warning line
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

std::string bigger(std::string_view piece) {
    std::string text;
    while (text.size() <= SaveFile::kMaxBytes) {
        text += piece;
    }
    return text;
}

void winLevel1() {
    LevelManager::Instance().UnlockNextLevel();
}

bool scoreIs(int total, int candies) {
    return Score::Instance().GetTotalScore() == total &&
           Score::Instance().GetTotalCandies() == candies;
}

bool upgradesAre(int shield, int magnet, int multiplier, int bonus) {
    const UpgradeManager& u = UpgradeManager::Instance();
    return u.GetLevel(UpgradeType::shield) == shield && u.GetLevel(UpgradeType::magnet) == magnet &&
           u.GetLevel(UpgradeType::multipler) == multiplier &&
           u.GetLevel(UpgradeType::bonus) == bonus;
}

class DamagedFileTest : public CoreFixtureWith<::testing::TestWithParam<DamagedCase>> {};

// The values are the rules' own; what changes is that the player's bytes
// survive the first write, and the log says what was wrong.
TEST_P(DamagedFileTest, IsKeptAsideWithOneWarningBeforeItIsWrittenOver) {
    const DamagedCase& c = GetParam();
    sandbox->writeFile(c.file, c.saved);
    sandbox->openScene(1);

    c.write();

    EXPECT_TRUE(c.readAsTheRulesSay());
    EXPECT_EQ(sandbox->readFile(c.file), c.afterWrite);
    EXPECT_EQ(sandbox->readFile(std::string(c.file) + ".damaged"), c.saved);
    ASSERT_EQ(sandbox->warnings().size(), 1u);
    const std::string& warning = sandbox->warnings()[0];
    EXPECT_NE(warning.find(sandbox->pathOf(c.file)), std::string::npos) << warning;
    EXPECT_NE(warning.find(c.wrong), std::string::npos) << warning;
    EXPECT_TRUE(sandbox->errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryFile, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"ScoreWithAComma", "/score.jv", "1000,500",
                    [] { Score::Instance().CalculateScore(); }, [] { return scoreIs(0, 0); }, "0;0",
                    "1 pieces, not 2"},
        DamagedCase{"ScoreWithThreePieces", "/score.jv", "1000;500;7",
                    [] { Score::Instance().CalculateScore(); }, [] { return scoreIs(0, 0); }, "0;0",
                    "3 pieces, not 2"},
        DamagedCase{"ScoreWithAByteOrderMark", "/score.jv",
                    "\xEF\xBB\xBF"
                    "1000;500",
                    [] { Score::Instance().Save(); }, [] { return scoreIs(0, 500); }, "0;500",
                    "'???1000' is not a whole number"},
        DamagedCase{"ScoreTooLarge", "/score.jv", bigger("1000;"), [] { Score::Instance().Save(); },
                    [] { return scoreIs(0, 0); }, "0;0", "larger than 64 KiB"},
        DamagedCase{"LevelsNotANumber", "/levels.jv", "abc", winLevel1,
                    [] { return LevelManager::Instance().GetMaxLevel() == 2; }, "2",
                    "'abc' is not a whole number"},
        DamagedCase{"LevelsTooLarge", "/levels.jv", bigger("9"), winLevel1,
                    [] { return LevelManager::Instance().GetMaxLevel() == 2; }, "2",
                    "larger than 64 KiB"},
        DamagedCase{"StarsWithALetter", "/stars.jv", "0;3;x;2",
                    [] { LevelManager::Instance().LoadStars(); },
                    [] { return LevelManager::Instance().LoadStars(3) == 2; },
                    "0;3;0;2;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0", "entry 2 'x' is not a whole"},
        DamagedCase{"StarsTooLarge", "/stars.jv", bigger("3;"),
                    [] { LevelManager::Instance().SaveStars(1, 2); },
                    [] { return LevelManager::Instance().LoadStars(1) == 2; },
                    "0;2;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0", "larger than 64 KiB"},
        DamagedCase{"UpgradesWithThreePieces", "/upgrade.jv", "1;2;3",
                    [] { UpgradeManager::Instance().Save(); },
                    [] { return upgradesAre(0, 0, 0, 0); }, "0;0;0;0;", "3 pieces, not 4"},
        DamagedCase{"UpgradesWithALetter", "/upgrade.jv", "1;x;3;4",
                    [] { UpgradeManager::Instance().Save(); },
                    [] { return upgradesAre(1, 0, 3, 4); }, "1;0;3;4;",
                    "'x' is not a whole number"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST_F(CoreFixture, AnEmptySaveHoldsNothingToKeep) {
    sandbox->writeFile("/score.jv", "");
    Score::Instance().Save();
    EXPECT_EQ(sandbox->readFile("/score.jv"), "0;0");
    EXPECT_FALSE(sandbox->fileExists("/score.jv.damaged"));
}

// Twenty megabytes of stars once took a gigabyte and seconds to read, and a
// win's stars were lost under a memory limit: such a file is not read at all.
TEST_F(CoreFixture, AHugeStarsFileIsNotReadAndTheWinsStarsAreSaved) {
    const std::string huge(20u << 20, '3');
    sandbox->writeFile("/stars.jv", huge);
    sandbox->openScene(4);
    Score::Instance().AddCadies(60);

    LevelManager::Instance().UnlockNextLevel();

    // Read as if it held nothing: 21 empty entries, and this level's stars.
    EXPECT_EQ(sandbox->readFile("/stars.jv"), ";;;;2" + std::string(16, ';'));
    EXPECT_EQ(sandbox->readFile("/stars.jv.damaged").size(), huge.size());
    EXPECT_EQ(LevelManager::Instance().LoadStars(4), 2);
}

}  // namespace
}  // namespace velmora
