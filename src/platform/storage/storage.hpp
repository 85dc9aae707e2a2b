// Files in the game's persistent data directory. Saves are small text files
// that are always replaced whole and atomically, so a crash or a full disk in
// the middle of a write leaves the previous file as it was.
#pragma once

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
    // Replaces the file's whole content atomically: the text goes to the
    // temporary file next to it, is flushed to the disk and then renamed over
    // the old file. Throws std::runtime_error on failure, leaving the old file
    // whole and no temporary file behind.
    static void writeAllText(const std::string& path, std::string_view text);
    // The temporary file that writeAllText uses for `path`: ".<name>.tmp" in
    // the same directory. Each write starts it afresh, so a leftover from a
    // crash is simply replaced; nothing ever reads it.
    static std::string temporaryPathFor(const std::string& path);

    // Starts appending the diagnostic log to logFileName() in the data
    // directory; returns that file's path.
    static std::string startLogFile();
};

}  // namespace engine
