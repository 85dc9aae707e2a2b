// One play of a level from a clean start, headless at the fixed 1/60 s frame:
// a fresh engine with the game's build list, the run state dropped, saves
// kept in a folder of the tool's own (so no upgrade of a player's save
// changes the run), the level opened as `velmora --headless --level N` opens
// it. The run is stepped frame by frame with the given input source.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/run_outcome.hpp"

namespace engine {
class GameObject;
class InputSource;
}  // namespace engine

namespace velmora {

class PlayerScript;

class LevelRun {
  public:
    // `dataDir` must exist; it is emptied before the level opens.
    LevelRun(int level, engine::InputSource& input, const std::filesystem::path& dataDir);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    void step();
    std::int64_t frame() const;
    const RunOutcome& outcome() const { return *outcome_; }

    // The level's player, or null once it is gone.
    engine::GameObject* player() const;

  private:
    std::optional<RunOutcome> outcome_;
};

// Puts the process-wide state back to what a newly started game has.
void resetGameState(const std::filesystem::path& dataDir);

}  // namespace velmora
