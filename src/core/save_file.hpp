// One of the game's save files in the data directory, and what every
// operation on one shares: a file that is not there yet is created with its
// defaults, and a file error ends the operation with one line in the log,
// "<subject>: <what went wrong>", leaving the values in place as they were.
// The player is never told.
//
// A file the game cannot use whole (what its parser says it could not read,
// a file larger than kMaxBytes, or one that cannot be read at all) gets one
// warning line saying what was wrong, and its bytes are kept beside it as
// "<name>.damaged" before the game first writes over it, so that nothing the
// player had is lost without a trace. The values the game takes from such a
// file are those its parser gives; a file above the limit is parsed as if it
// were empty.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmora {

class SaveFile {
  public:
    // Far above anything the game writes (the stars file is under 100 bytes).
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    // What a parser says of a text: empty when it used all of it, else what
    // it could not use ("'abc' is not a whole number").
    using Parse = std::function<std::string(const std::string&)>;

    // `fileName` as the game names it, with its leading slash ("/score.jv");
    // `subject` starts the log lines ("score").
    SaveFile(std::string_view fileName, std::string_view subject)
        : fileName_(fileName), subject_(subject) {}

    // The file in the current data directory.
    std::string path() const;
    // Hands the file's text to `parse`; a file that is not there yet is
    // written with `defaults` instead, and nothing is parsed.
    void load(std::string_view defaults, const Parse& parse) const;
    // Replaces the file's whole text.
    void save(std::string_view text) const;
    // Runs `operation`, which reads or writes the file itself; a file error
    // ends it and is logged as load and save log theirs. False after an error.
    bool guarded(const std::function<void()>& operation) const;

    // For an operation that reads the file itself: the file's text, or ""
    // for a file above kMaxBytes (noted as damaged). Throws on a read error.
    std::string read() const;
    // Notes that the text just read could not be used whole: `what` says
    // why. Nothing is noted for an empty file, which holds nothing to lose.
    void noteDamaged(const std::string& text, std::string_view what) const;

  private:
    std::string fileName_;
    std::string subject_;
};

}  // namespace velmora
