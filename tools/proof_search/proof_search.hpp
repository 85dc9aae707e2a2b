// Finds a proof run of one level: a run of the real level scene, played by
// the jump policy, that wins. The level is cut into stretches; for each
// stretch in turn several policy settings are tried from the moment the
// character enters it, each playing one stretch further than its own end.
// The try that gets through with the most candies is kept, the run goes on
// into the next stretch with it; when no try gets through, the search steps
// back a stretch and takes that one's next best. Tries are forked from the
// running game, so none of them replays the run so far.
//
// The same options (the seed among them) give the same search and the same run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/replay.hpp"
#include "policy_settings.hpp"
#include "trial_result.hpp"

namespace velmora {

class PlayedRun;

class ProofSearch {
  public:
    struct Options {
        int level = 1;
        std::uint64_t seed = 1;
        // Policy settings tried for every stretch in the first pass; each
        // further pass tries as many again, more of them keen on candies.
        int settingsPerStretch = 16;
        int passes = 3;
        float stretchLength = 24.0f;
        int jobs = 1;
        // All passes together try no more than this.
        int maxTries = 20000;
        // A pass that wins with fewer candies than this is followed by another.
        int wantedCandies = 101;
        // Frames a run may take (the longest level is two minutes).
        std::int64_t maxFrames = 60 * 240;
        std::filesystem::path dataDir;
    };

    struct Effort {
        int passes = 0;
        int tries = 0;
        std::int64_t framesTried = 0;  // frames played by all tries together
        int stepsBack = 0;
        int stretches = 0;
    };

    struct Found {
        bool won = false;
        TrialResult run;  // the proof run's end
        engine::Replay replay;
        Effort effort;
        int candiesInLevel = 0;
        // When nothing won: where the furthest try ended, and why.
        std::string failure;
    };

    explicit ProofSearch(Options options);

    Found run();

  private:
    struct Level {
        float startX = 0.0f;
        float finishX = 0.0f;
        int candies = 0;
    };
    // One stretch's tries that got out of it, best first.
    struct Choice {
        std::vector<int> order;
        std::vector<TrialResult> results;
        std::size_t next = 0;
    };

    Level survey() const;
    Found searchPass(const Level& level, int pass, Effort& effort);
    std::vector<PolicySettings> settingsFor(int pass) const;
    float stretchStart(const Level& level, int stretch) const;
    Choice tryStretch(PlayedRun& live, const Level& level, int stretch,
                      const std::vector<PolicySettings>& settings, Effort& effort,
                      TrialResult& furthest);
    std::unique_ptr<PlayedRun> replayTo(const Level& level, const std::vector<int>& plan,
                                        const std::vector<PolicySettings>& settings, int stretch);

    Options options_;
};

}  // namespace velmora
