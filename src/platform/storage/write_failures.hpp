// The whole-file writes that failed since the program started (or since the
// last reset), so that a failed save is never taken for a made one: the
// headless result line and the window's notice read them.
#pragma once

#include <optional>
#include <string>

namespace engine {

class WriteFailures {
  public:
    struct Failure {
        std::string path;     // the file that was to be written
        std::string reason;   // a few words for a player: "disk full"
        std::string message;  // the whole error line, as logged
    };

    // `error` is the errno of the step that failed, 0 when there is none.
    static void record(const std::string& path, int error, const std::string& message);
    // Recorded for a write the game refused itself (another copy holds the
    // data folder, there is none): `reason` as a player reads it.
    static void recordRefused(const std::string& path, const std::string& reason,
                              const std::string& message);

    static int count();
    static std::optional<Failure> first();
    static std::optional<Failure> last();

    // The words `reason` holds for an errno: "disk full", "no permission to
    // write in the folder", ...; the system's own text for the rest.
    static std::string reasonFor(int error);
    // The reason of a write refused because another copy holds the data folder.
    static std::string refusedReason();

    static void reset();
};

}  // namespace engine
