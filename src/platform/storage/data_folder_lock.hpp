// One copy of the program at a time writes into a data folder. The first
// copy takes an advisory lock (flock) on "<name>.lock" in the folder and
// holds it until it ends; a second copy started on the same folder finds it
// taken and writes nothing into that folder: every write there is refused
// (and counted as failed), while reads go on as usual. Since only the holder
// writes, a temporary file it finds when it takes the lock is the leftover of
// an interrupted write, and it removes it.
#pragma once

#include <string>

namespace engine {

class DataFolderLock {
  public:
    enum class Result {
        Owned,          // this process holds the folder
        HeldElsewhere,  // another process does; writes into the folder are refused
        Unavailable,    // no lock could be made there; writes go ahead unguarded
    };

    // "<name>.lock" after the app's name.
    static std::string lockFileName();

    // Takes the lock on `directory` for as long as the process runs. Taking
    // a second folder gives up the first.
    static Result take(const std::string& directory);
    // Whether a write to `path` is refused: it lies in a folder another
    // process holds.
    static bool refuses(const std::string& path);
    // Gives up the lock and forgets a refused folder (tests).
    static void release();
};

}  // namespace engine
