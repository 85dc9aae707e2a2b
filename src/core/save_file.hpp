// One of the game's save files in the data directory, and what every
// operation on one shares: a file that is not there yet is created with its
// defaults, and a file error ends the operation with one line in the log,
// "<subject>: <what went wrong>", leaving the values in place as they were.
// The player is never told.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

class SaveFile {
  public:
    // `fileName` as the game names it, with its leading slash ("/score.jv");
    // `subject` starts the log lines ("score").
    SaveFile(std::string_view fileName, std::string_view subject)
        : fileName_(fileName), subject_(subject) {}

    // The file in the current data directory.
    std::string path() const;
    // Hands the file's text to `parse`; a file that is not there yet is
    // written with `defaults` instead, and nothing is parsed.
    void load(std::string_view defaults,
              const std::function<void(const std::string&)>& parse) const;
    // Replaces the file's whole text.
    void save(std::string_view text) const;
    // Runs `operation`, which reads or writes the file itself; a file error
    // ends it and is logged as load and save log theirs. False after an error.
    bool guarded(const std::function<void()>& operation) const;

  private:
    std::string fileName_;
    std::string subject_;
};

}  // namespace velmora
