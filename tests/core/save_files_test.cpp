// What every save file shares: a temporary file left by an interrupted write
// is never taken for the save, and no write leaves one behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "core/level_manager.hpp"
#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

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

TEST_P(SaveFileTest, LeftoverTemporaryIsIgnoredAndReplaced) {
    const SaveFileCase& c = GetParam();
    const std::string temporary = "/." + std::string(c.file + 1) + ".tmp";
    sandbox->writeFile(c.file, c.saved);
    sandbox->writeFile(temporary, "9;9;9;9;9;9");
    sandbox->openScene(1);

    c.load();

    EXPECT_TRUE(c.loadedTheSave());
    EXPECT_EQ(sandbox->readFile(c.file), c.afterWrite);
    EXPECT_FALSE(sandbox->fileExists(temporary));
    EXPECT_TRUE(sandbox->errors().empty());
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

}  // namespace
}  // namespace velmora
