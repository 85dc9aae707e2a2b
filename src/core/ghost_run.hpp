// The best run of a level kept as the character's path: where it stood and
// how it was posed after every physics step from the moment the run began,
// with how far it got, whether it won and how many candies it had. In a
// later run a see-through ghost follows it. The best run is the one that got
// farthest, and among wins the one with the most candies.
//
// One file a level, "ghost_NN.json" in the data folder beside
// "best_runs.json" (NN the level, 01 to 20), held to the same rules: read up
// to a size limit, a file that cannot be used kept aside as
// "ghost_NN.json.damaged" before it is next written. Positions are kept in
// thousandths of a unit and each step as its move from the step before:
//
//   {"level": 3, "won": true, "candies": 112, "reached": 1.0,
//    "start": [2000, 1000], "steps": [dx, dy, vSpeed, pose, dx, dy, ...]}
//
// (vSpeed in hundredths of a unit a second, pose 1 on the ground + 2 sliding).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class GhostRun {
  public:
    // Twenty minutes of steps at 50 a second; a longer run keeps no ghost.
    static constexpr std::size_t kMaxSteps = 20 * 60 * 50;
    // Far above what kMaxSteps steps take (about 16 bytes each).
    static constexpr std::size_t kMaxBytes = 2 * 1024 * 1024;

    struct Step {
        float x = 0.0f;
        float y = 0.0f;
        float vSpeed = 0.0f;
        bool ground = true;
        bool slide = false;
        bool operator==(const Step&) const = default;
    };

    int level = 0;
    bool won = false;
    int candies = 0;
    // The share of the way from the start to the finish, as the progress line has it.
    float reached = 0.0f;
    std::vector<Step> steps;

    static std::string fileName(int level);
    static std::string path(int level);
    // The level's kept ghost; none when there is none or it cannot be used
    // (kept aside then).
    static std::optional<GhostRun> load(int level);
    bool save() const;

    // True when this run is a better one to keep than `kept`.
    bool beats(const GhostRun& kept) const;

    // As kept: positions to a thousandth, speeds to a hundredth.
    std::string toText() const;
    static std::optional<GhostRun> fromText(std::string_view text);
    // A step as the file keeps it.
    static Step rounded(const Step& step);

    bool operator==(const GhostRun&) const = default;
};

}  // namespace velmora
