// The player's progress through the levels: the highest level that may be
// played and the stars (0 to 3) earned in each. Level n is the scene with
// build index n. "levels.jv" holds the highest level; "stars.jv" holds the
// stars as ";"-separated entries, entry n for level n (entry 0 belongs to no
// level), at least TotalLevelCount + 1 of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/event.hpp"

namespace velmora {

class LevelManager {
  public:
    using Changed = engine::Event<int>::Callback;

    static constexpr int TotalLevelCount = 20;
    static constexpr const char* kLevelsFileName = "/levels.jv";
    static constexpr const char* kStarsFileName = "/stars.jv";
    static constexpr const char* kGameCompletedScene = "GameCompleted";

    // The single instance, created on first use (reading the levels file).
    static LevelManager& Instance();
    // Drops the instance so that the next Instance() reads the file afresh.
    static void ResetForTests();

    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    // Carries the new highest level.
    engine::Event<int> UnlockedNextLevel;

    int GetMaxLevel() const { return maxLevel; }
    // After a win of the active scene's level: unlocks the next level and
    // records the stars the run's candies earned.
    void UnlockNextLevel();
    // Loads the next level, or "GameCompleted" after the last one.
    void OpenNextLevel();
    // Keeps the better of the stored and the new result.
    void SaveStars(int levelNumber, int starsCount);
    // The stars of one level; 0 when there is none to read.
    int LoadStars(int levelNumber);
    // The stars of every level, element n for level n; no list on a file error.
    std::optional<std::vector<int>> LoadStars();

    // The stars a run with `candies` candies earns.
    static int StarsFor(int candies);

  private:
    LevelManager();

    void loadLevelFromFile();
    void saveLevelToFile();
    // The stars file's entries after the read-back: every entry that does not
    // parse is "0" and the file holds them.
    std::vector<std::string> refreshStarsFile();

    int maxLevel = -1;
    int current = 0;
};

}  // namespace velmora
