// A level played by the searching player from a clean start, every frame
// recorded as a replay. It is played on in steps (to the next stretch, to
// the end of a try), and tells how far it got.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "level_run.hpp"
#include "platform/input/replay.hpp"
#include "platform/input/replay_recorder.hpp"
#include "policy_input.hpp"
#include "trial_result.hpp"

namespace velmora {

class PlayedRun {
  public:
    // A run that makes no headway for this long is stuck (against a stone, say).
    static constexpr std::int64_t kStuckFrames = 360;

    PlayedRun(int level, std::vector<PolicySettings> stretches, float startX, float stretchLength,
              const std::filesystem::path& dataDir);

    // Plays until the character's furthest x reaches `stopX`, the run is won
    // or lost, it is stuck, or frame `lastFrame` has been played.
    TrialResult advance(float stopX, std::int64_t lastFrame);
    void playFrom(int stretch, const PolicySettings& settings) {
        input_.playFrom(stretch, settings);
    }

    std::int64_t frame() const { return run_.frame(); }
    float furthestX() const { return input_.furthestX(); }
    const engine::Replay& recording() const { return recorder_.recording(); }

  private:
    TrialResult result(TrialResult::End end) const;

    PolicyInput input_;
    engine::ReplayRecorder recorder_;
    LevelRun run_;
    float headwayX_;
    std::int64_t headwayFrame_ = 0;
};

// Where the character is and what is around it, for a report of where a run
// ended: "fell below the level at x 123.4", "touched EnemyTeren at (80.2, 1.5)".
std::string describeEnd(const TrialResult& end);

}  // namespace velmora
