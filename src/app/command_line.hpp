// The executable's command line: what the player or a test asked for, or a
// clear one-line reason why the arguments make no sense.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<int> frames;  // stop after this many frames
    std::string screenshot;     // PNG path; empty for none
    std::string icon;           // PNG path for the app icon; empty for none
    int iconSize = 512;
    std::string dataDir;
    bool tv = false;
    std::optional<int> level;        // 1..20
    std::optional<bool> fullscreen;  // --fullscreen / --windowed, the last one wins
    std::string record;
    std::string replay;
    bool verbose = false;  // every log line on stderr, not only warnings and errors
};

class CommandLine {
  public:
    struct Result {
        AppOptions options;
        std::string error;  // empty when the arguments are fine
    };

    static Result parse(const std::vector<std::string>& args);
    static Result parse(int argc, char** argv);
    static std::string helpText();
};

}  // namespace velmora
