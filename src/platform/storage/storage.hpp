// Files in the game's persistent data directory. Saves are small text files
// that are always replaced whole and atomically, so a crash or a full disk in
// the middle of a write leaves the previous file as it was. A file that could
// not be used is kept aside before it is overwritten, and a failed write is
// never silent: it throws, and WriteFailures counts it.
//
// Every read is limited in the bytes it takes, whatever the file claims to
// be, and nothing at a path can stall it (FileDescriptor). The same atomic
// write serves the files the player names (recordings, screenshots, icons):
// those are only ever written over a regular file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/file_descriptor.hpp"

namespace engine {

class Storage {
  public:
    // What a read takes at most when it names no limit of its own.
    static constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;
    // How many names a damaged file's bytes may be kept under: "<path>.damaged",
    // then "<path>.damaged.2" up to this.
    static constexpr int kDamagedNames = 10;

    // The environment variable that moves the data directory (below an
    // explicit setDataDirectory): "<NAME>_DATA_DIR" after the app's name.
    static std::string dataDirectoryVariable();
    // "<name>.log" after the app's name.
    static std::string logFileName();

    // The persistent data directory, without a trailing separator, created if
    // missing. Chosen in this order: setDataDirectory, the environment
    // variable, the per-user data folder (userDataDirectory). When none of
    // them gives a folder, the game plays on an empty folder of its own that
    // nothing is saved into (every write there is refused and counted, and it
    // is said once in the log), removed when the program ends.
    // Never throws: a folder that cannot be created is logged, and the file
    // operations on it then fail on their own.
    static std::string dataDirectory();
    // An empty path goes back to the environment variable or the default.
    static void setDataDirectory(const std::string& path);
    // The per-user data folder named after the app, as the XDG rule gives
    // it: $XDG_DATA_HOME/<name>, else $HOME/.local/share/<name>. A variable
    // that is unset, empty or not an absolute path is passed over. Nothing
    // when neither gives a folder. The browser build keeps its saves where
    // its page mounts them (the environment variable).
    static std::optional<std::string> userDataDirectory();
    // Why no folder could be found, when the game plays without one; empty
    // while it has one.
    static std::string missingFolderReason();

    // True for an existing regular file (a directory is not a file).
    static bool exists(const std::string& path);
    // The whole content, at most kMaxReadBytes. Throws std::runtime_error
    // naming the path and the cause, also for a larger file.
    static std::string readAllText(const std::string& path);
    // The whole content of a file of at most `maxBytes`; nothing for a larger
    // one, of which no more than the limit is read (a file that reports no
    // size, such as a pipe, is held to it too). Only a regular file is read,
    // or a pipe where `accept` allows one. Throws as readAllText does.
    static std::optional<std::string> readAllText(
        const std::string& path, std::size_t maxBytes,
        FileDescriptor::Accept accept = FileDescriptor::Accept::RegularFile);
    // Replaces the file's whole content atomically: the text goes to a
    // temporary file of its own next to it, is flushed to the disk and then
    // renamed over the old file. Throws std::runtime_error naming the file
    // and the cause on failure, leaving the old file whole and no temporary
    // file behind; every failure is counted in WriteFailures. A file noted as
    // damaged is first kept aside (see markDamaged); when that fails, nothing
    // is written. Writes into a folder this copy may not write (DataFolderLock)
    // are refused.
    static void writeAllText(const std::string& path, std::string_view text);
    // Writes a file the player named (a recording, a screenshot, an icon),
    // whole or not at all, as writeAllText does, and reports every failure by
    // throwing; it is no save, so no failure is counted. It writes only over
    // a regular file: a path naming anything else (a device, a pipe, a
    // folder) is refused, and a symbolic link is followed to the regular
    // file it names, which is replaced while the link stays; a link to
    // nothing of the kind is refused. A replaced file keeps its permissions.
    static void writeNamedFile(const std::string& path, std::string_view bytes);
    // Empty when writeNamedFile could write `path` as it stands now, else
    // why not, in one line naming it. For checking before a run is played.
    static std::string namedFileProblem(const std::string& path);
    // The temporary files the writes use: ".<app>.<name>.<pid>-<n>.tmp" in
    // the same folder, a new name for every write, so that two writers never
    // share one. Nothing ever reads them, and no other name is taken for one.
    static bool isTemporaryName(std::string_view fileName);

    // Notes that the file at `path` could not be used as it stands. Before the
    // next write replaces it, its bytes are kept beside it in
    // damagedPathFor(path), replacing an older copy; when that name cannot
    // take them (a folder stands there), under the next of
    // damagedPathFor(path, 2) ... damagedPathFor(path, kDamagedNames) that
    // can. A file never written again is left as it is.
    static void markDamaged(const std::string& path);
    static bool markedDamaged(const std::string& path);
    // "<path>.damaged", and "<path>.damaged.<n>" for n from 2.
    static std::string damagedPathFor(const std::string& path, int n = 1);

    // Starts appending the diagnostic log to logFileName() in the data
    // directory; returns that file's path (empty when the game plays without
    // a data folder, and the log goes to stderr alone).
    static std::string startLogFile();

    // No data directory of its own, no damaged files noted, no failed writes,
    // no lock and the writes counted from 0 (tests).
    static void reset();
};

}  // namespace engine
