// Watches a run for the headless replays and the scripts that read them: the
// first win or death, with the level, the run's candies and creatures at that
// moment and the frame it happened in; says when a replay has run long enough
// and gives the outcome as one line:
//
//   result: won level 3 candies 112 creatures 4 stars 3 frames 4521
//
// "lost" for a death, "unfinished" when neither came; a run that was not won
// earns no stars. For an unfinished run the numbers are those of the moment
// the line is asked for. A level that played the course laid out in code
// instead of its map says so: "level 3 (built-in course: map refused)". A run
// that never reached a level names the screen it stood on instead: "result:
// unfinished the consent screen candies 0 ...".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/game_status.hpp"
#include "platform/engine/event.hpp"

namespace velmora {

class RunOutcome {
  public:
    enum class Result { Unfinished, Won, Lost };

    // After the end: the win panel comes after 2 s (and writes the run's
    // score), the fail panel after 3 s; at 60 frames a second.
    static constexpr std::int64_t kSettleFrames = 180;
    // After the last recorded input, for a last jump to land.
    static constexpr std::int64_t kFramesAfterInputs = 300;

    // Watches from now on.
    RunOutcome();

    Result result() const { return result_; }
    bool ended() const { return result_ != Result::Unfinished; }
    // Whether a replay of `inputFrames` frames has shown all it will, at
    // the engine's current frame: the run ended and settled, or the inputs
    // ran out a while ago.
    bool over(std::int64_t inputFrames) const;
    std::string line() const;
    // Why the run's level played the course laid out in code; nothing when it
    // played its own map.
    std::optional<std::string> builtInCourse() const;

  private:
    void Instance_StatusChanged(GameStatus status);
    int level() const;
    // "level 3", "the consent screen", or the scene's name for another screen.
    static std::string placeOf(int buildIndex);

    engine::Subscription statusChanged_;
    Result result_ = Result::Unfinished;
    int level_ = 0;
    int candies_ = 0;
    int creatures_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace velmora
