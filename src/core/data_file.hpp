// A file of the game's own in the data folder beside the save files (the
// tries of each level, the ghosts of the best runs): read whole up to a size
// limit, written whole and atomically, and, when it cannot be used, kept
// aside as "<name>.damaged" before it is next written. Failures are logged
// and never thrown: losing such a file loses only what it held.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class DataFile {
  public:
    // What the file holds; none when it is missing, larger than `maxBytes`
    // or unreadable (the two last kept aside and logged, `what` naming it).
    static std::optional<std::string> read(const std::string& path, std::size_t maxBytes,
                                           std::string_view what);
    // The file's text could not be used whole (`why`): its bytes are kept
    // aside before it is next written, and one warning says so.
    static void keepAside(const std::string& path, std::string_view what, std::string_view why);
    // Replaces the file; false (and a line in the log) when that failed.
    static bool write(const std::string& path, std::string_view text, std::string_view what);

    // A level number written as a key of such a file: "1" to "20", nothing else.
    static std::optional<int> levelOfKey(std::string_view key);
};

}  // namespace velmora
