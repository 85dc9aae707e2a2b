// How far the player's best run of each level got: the share of the way
// from the start to the finish, 0 to 1 (1 once the level is won), shown as a
// marker on the level's progress line. Kept in a file of its own,
// "best_runs.json" in the data directory beside the save files and the
// options, and nowhere else: losing it loses only the markers.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class BestRuns {
  public:
    static constexpr const char* kFileName = "best_runs.json";
    // Twenty levels' bests take a few hundred bytes: a larger file is no
    // file of ours and is not read.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    static std::string path();
    // The saved bests. A missing or unreadable file gives none and a line in
    // the log; an entry that is not a level from 1 to 20 with a number is
    // left out; shares are held within 0..1. A file that cannot be used whole
    // is kept aside as "best_runs.json.damaged" before it is next written.
    static BestRuns load();
    // Replaces the file atomically. A failure is logged. True when written.
    bool save() const;

    // The farthest share of `level` reached so far; 0 when it was never played.
    float best(int level) const;
    // Takes `reached` as the level's best when it gets farther than the best
    // so far. True when it did.
    bool record(int level, float reached);

    std::string toText() const;
    // None when the text is not a JSON object at all. The keys of entries
    // left out go to `dropped` when given.
    static std::optional<BestRuns> fromText(std::string_view text,
                                            std::vector<std::string>* dropped = nullptr);

    bool operator==(const BestRuns&) const = default;

  private:
    std::map<int, float> best_;
};

}  // namespace velmora
