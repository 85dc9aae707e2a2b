// One copy of the program at a time writes into a data folder. The first
// copy takes an advisory lock (flock) on "<name>.lock" in the folder and
// holds it until it ends; a second copy started on the same folder finds it
// taken and writes nothing into that folder: every write there is refused
// (and counted as failed), while reads go on as usual. Since only the holder
// writes, a temporary file of its own making (Storage::isTemporaryName) that
// it finds when it takes the lock is the leftover of an interrupted write,
// and it removes it; nothing else in the folder is touched.
//
// The lock fails closed: when it cannot be taken at all (the lock file is a
// folder, the folder cannot be written), no copy could tell that another
// writes there too, so this one writes nothing either.
#pragma once

#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
  public:
    enum class Result {
        Owned,          // this process holds the folder
        HeldElsewhere,  // another process does; writes into the folder are refused
        Unavailable,    // no lock could be had there; writes into the folder are refused
    };

    // "<name>.lock" after the app's name.
    static std::string lockFileName();

    // Takes the lock on `directory` for as long as the process runs. Taking
    // a second folder gives up the first.
    static Result take(const std::string& directory);
    // What stood in the way when the last take() did not own the folder, in
    // one line naming the lock file; empty when it did.
    static std::string problem();
    // Why writes into `path` are refused, in a few words for a player
    // ("another copy is using the data folder"); nothing when they are not.
    static std::optional<std::string> refusalFor(const std::string& path);
    // Refuses every write into `directory` from now on, for `reason`: a
    // folder the program only stands in, where nothing may be saved.
    static void refuse(const std::string& directory, const std::string& reason);
    // Gives up the lock and forgets a refused folder (tests).
    static void release();
};

}  // namespace engine
