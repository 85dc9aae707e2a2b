// Files in the game's persistent data directory. Saves are small text files
// that are always replaced whole and atomically, so a crash or a full disk in
// the middle of a write leaves the previous file as it was. A file that could
// not be used is kept aside before it is overwritten, and a failed write is
// never silent: it throws, and WriteFailures counts it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Storage {
  public:
    // The environment variable that moves the data directory (below an
    // explicit setDataDirectory): "<NAME>_DATA_DIR" after the app's name.
    static std::string dataDirectoryVariable();
    // "<name>.log" after the app's name.
    static std::string logFileName();

    // The persistent data directory, without a trailing separator, created if
    // missing. Chosen in this order: setDataDirectory, the environment
    // variable, the platform's per-user data folder named after the app
    // (~/.local/share/<name> on Linux).
    // Never throws: a folder that cannot be created is logged, and the file
    // operations on it then fail on their own.
    static std::string dataDirectory();
    // An empty path goes back to the environment variable or the default.
    static void setDataDirectory(const std::string& path);

    // True for an existing regular file (a directory is not a file).
    static bool exists(const std::string& path);
    // The whole content. Throws std::runtime_error naming the path and the cause.
    static std::string readAllText(const std::string& path);
    // The whole content of a file of at most `maxBytes`; nothing for a larger
    // one, of which nothing is read. Throws as readAllText does.
    static std::optional<std::string> readAllText(const std::string& path, std::size_t maxBytes);
    // Replaces the file's whole content atomically: the text goes to a
    // temporary file of its own next to it, is flushed to the disk and then
    // renamed over the old file. Throws std::runtime_error naming the file
    // and the cause on failure, leaving the old file whole and no temporary
    // file behind; every failure is counted in WriteFailures. A file noted as
    // damaged is first kept aside (see markDamaged); when that fails, nothing
    // is written. Writes into a folder that another copy of the program holds
    // (DataFolderLock) are refused.
    static void writeAllText(const std::string& path, std::string_view text);
    // The temporary files writeAllText uses: ".<name>.<pid>-<n>.tmp" in the
    // same folder, a new name for every write, so that two writers never
    // share one. Nothing ever reads them.
    static bool isTemporaryName(std::string_view fileName);

    // Notes that the file at `path` could not be used as it stands. Before the
    // next write replaces it, its bytes are kept beside it in
    // damagedPathFor(path), replacing an older one, so what was in it can
    // still be looked at. A file never written again is left as it is.
    static void markDamaged(const std::string& path);
    static bool markedDamaged(const std::string& path);
    // "<path>.damaged".
    static std::string damagedPathFor(const std::string& path);

    // Starts appending the diagnostic log to logFileName() in the data
    // directory; returns that file's path.
    static std::string startLogFile();

    // No data directory of its own, no damaged files noted, no failed writes,
    // no lock and the writes counted from 0 (tests).
    static void reset();
};

}  // namespace engine
