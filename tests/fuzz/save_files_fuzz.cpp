// The four save files, read as the game reads them from whatever bytes: the
// first byte picks the file, the second gives the level and stars a save
// uses, the rest is the file. Whatever the bytes, reading never fails, a
// save writes what was read so that reading it again gives the same values,
// a save never lowers the stars stored for a level, and a file that could
// not be used whole keeps its bytes beside it once it is written over.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/level_manager.hpp"
#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "fuzz_sandbox.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"

namespace velmora::fuzz {
namespace {

using Sandbox = FuzzSandbox;

// Whatever the game kept aside is the file as it was.
void checkKeptAside(std::string_view fileName, std::string_view was) {
    const std::string aside = std::string(fileName) + ".damaged";
    if (Sandbox::fileExists(aside)) {
        Sandbox::require(Sandbox::readFile(aside) == was, aside + " is not the file as it was");
    }
}

void scoreFile(std::string_view text) {
    Sandbox::writeFile("score.jv", text);
    const int total = Score::Instance().GetTotalScore();
    const int candies = Score::Instance().GetTotalCandies();
    Score::Instance().Save();
    Sandbox::require(
        Sandbox::readFile("score.jv") == std::to_string(total) + ";" + std::to_string(candies),
        "the score file does not hold what was read");
    checkKeptAside("score.jv", text);
    Score::ResetForTests();
    Sandbox::require(Score::Instance().GetTotalScore() == total &&
                         Score::Instance().GetTotalCandies() == candies,
                     "the score reads back differently");
}

void openLevel(int buildIndex) {
    engine::SceneManager& scenes = engine::Engine::instance().scenes();
    if (scenes.sceneCountInBuild() == 0) {
        for (int n = 0; n <= LevelManager::TotalLevelCount + 4; ++n) {
            scenes.addToBuild("Scene" + std::to_string(n), nullptr);
        }
    }
    scenes.openNow(buildIndex);
}

void levelsFile(std::string_view text, int won) {
    Sandbox::writeFile("levels.jv", text);
    const int before = LevelManager::Instance().GetMaxLevel();
    openLevel(won);
    LevelManager::Instance().UnlockNextLevel();
    const int after = LevelManager::Instance().GetMaxLevel();
    const int expected = won >= before ? std::min(won + 1, LevelManager::TotalLevelCount) : before;
    Sandbox::require(after == expected, "a win set the highest level wrongly");
    checkKeptAside("levels.jv", text);
    LevelManager::ResetForTests();
    Sandbox::require(LevelManager::Instance().GetMaxLevel() == after,
                     "the highest level reads back differently");
}

void starsFile(std::string_view text, int level, int stars) {
    Sandbox::writeFile("stars.jv", text);
    LevelManager& levels = LevelManager::Instance();
    const std::optional<std::vector<int>> before = levels.LoadStars();
    const int storedBefore = levels.LoadStars(level);
    levels.SaveStars(level, stars);
    const int storedAfter = levels.LoadStars(level);
    Sandbox::require(storedAfter >= storedBefore, "a save lowered the stars of a level");
    if (before && static_cast<std::size_t>(level) < before->size()) {
        Sandbox::require(storedAfter == std::max(storedBefore, stars),
                         "a save did not keep the better result");
    }
    checkKeptAside("stars.jv", text);
    const std::optional<std::vector<int>> after = levels.LoadStars();
    LevelManager::ResetForTests();
    Sandbox::require(LevelManager::Instance().LoadStars() == after,
                     "the stars read back differently");
}

void upgradeFile(std::string_view text) {
    Sandbox::writeFile("upgrade.jv", text);
    std::vector<int> levels;
    for (UpgradeType type :
         {UpgradeType::shield, UpgradeType::magnet, UpgradeType::multipler, UpgradeType::bonus}) {
        const UpgradeManager& upgrades = UpgradeManager::Instance();
        levels.push_back(upgrades.GetLevel(type));
    }
    const std::int64_t factor = std::int64_t{levels[2]} + 1;
    Sandbox::require(UpgradeManager::Instance().CandyFactor() ==
                         std::min<std::int64_t>(factor, std::numeric_limits<int>::max()),
                     "the candy factor is not the multiplier's level plus one");
    UpgradeManager::Instance().Save();
    checkKeptAside("upgrade.jv", text);
    UpgradeManager::ResetForTests();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        Sandbox::require(
            UpgradeManager::Instance().GetLevel(static_cast<UpgradeType>(i)) == levels[i],
            "the upgrades read back differently");
    }
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora::fuzz;
    if (size < 2) {
        return 0;
    }
    FuzzSandbox::fresh();
    const std::string_view text = bytesOf(data + 2, size - 2);
    const int number = data[1];
    switch (data[0] % 4) {
        case 0:
            scoreFile(text);
            break;
        case 1:
            levelsFile(text, number % (velmora::LevelManager::TotalLevelCount + 4));
            break;
        case 2:
            starsFile(text, number % 32, (number / 32) % 4);
            break;
        case 3:
            upgradeFile(text);
            break;
    }
    return 0;
}
