// How often the player has tried each level and whether it was ever won, so
// that the level grid can offer to show how a level is done (a level tried
// three times, or won). A try is a normal run that began (practice and
// watching are no tries). Kept in a file of its own, "level_tries.json" in
// the data folder beside the save files, which never hold it; losing it
// only hides the Watch choices again.
//
//   {"3": {"tries": 5, "won": true}}
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class LevelTries {
  public:
    static constexpr const char* kFileName = "level_tries.json";
    // Twenty levels' counts take a few hundred bytes.
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr int kTriesBeforeWatch = 3;

    static std::string path();
    // The saved counts. A missing or unreadable file gives none; an entry
    // that is not a level from 1 to 20 with a count is left out, and a file
    // that cannot be used whole is kept aside as "level_tries.json.damaged"
    // before it is next written.
    static LevelTries load();
    bool save() const;

    int tries(int level) const;
    bool won(int level) const;
    // The proof run of a level may be watched once it was won or tried enough.
    bool mayWatch(int level) const { return won(level) || tries(level) >= kTriesBeforeWatch; }

    void countTry(int level);
    void markWon(int level);

    std::string toText() const;
    // None when the text is not a JSON object; `complete`, when given, says
    // whether every entry could be used.
    static std::optional<LevelTries> fromText(std::string_view text, bool* complete = nullptr);

    bool operator==(const LevelTries&) const = default;

  private:
    struct Entry {
        int tries = 0;
        bool won = false;
        bool operator==(const Entry&) const = default;
    };
    std::map<int, Entry> levels_;
};

}  // namespace velmora
