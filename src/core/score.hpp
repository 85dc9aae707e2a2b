// What the player gathers: the current run's candies and defeated creatures,
// and the lifetime totals that outlive a run (the total score and the candy
// balance the shop spends). The totals live in "score.jv" in the data
// directory as "totalScore;totalCandies".
#pragma once

#include <string>

#include "platform/engine/event.hpp"

namespace velmora {

class Score {
  public:
    using Changed = engine::Event<int>::Callback;

    static constexpr const char* kFileName = "/score.jv";

    // Carry the run's new candy count and new creature count.
    engine::Event<int> CandiesChanged;
    engine::Event<int> MonsterChanged;

    // The single instance, created on first use (reading the score file).
    static Score& Instance();
    // Drops the instance so that the next Instance() reads the file afresh.
    static void ResetForTests();

    Score(const Score&) = delete;
    Score& operator=(const Score&) = delete;

    void SetMultipler(int multipler);
    // Adds count x the candy factor to the run and announces the new count.
    void AddCadies(int count);
    void AddMonsters(int count);
    // Spends from the balance, never below 0. Reaches the file at the next save.
    void RemoveTotalCadies(int count);
    // Moves the run's results into the totals and writes the file.
    void CalculateScore();
    // Zeroes the run's counters; announces candies, then creatures.
    void Reset();
    void Save();

    int GetCurrentCandiesCount() const { return candiesCount; }
    int GetCurrentMonsterCount() const { return montersCount; }
    int GetTotalScore() const { return totalScore; }
    int GetTotalCandies() const { return totalCandies; }

  private:
    Score();

    void loadLevelFromFile();
    void saveLevelToFile();

    int candiesCount = 0;
    int totalScore = 0;
    int totalCandies = 0;
    int multipler = 1;
    int montersCount = 0;
};

}  // namespace velmora
