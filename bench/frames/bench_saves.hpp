// The game's process-wide state started afresh on saves of its own, in a
// folder of its own that goes when the benchmark is done, with the game's
// notes kept out of the report's lines; and the levels' proof runs.
#pragma once

#include <filesystem>

namespace bench {

class BenchSaves {
  public:
    BenchSaves();
    ~BenchSaves();
    BenchSaves(const BenchSaves&) = delete;
    BenchSaves& operator=(const BenchSaves&) = delete;

  private:
    std::filesystem::path dataDir_;
};

// "replays/levelNN.replay" of the assets.
std::filesystem::path proofRunPath(int level);

}  // namespace bench
