// A file operation that failed: the message names the file and the cause,
// and the errno it failed with (0 when the game itself refused the file)
// lets a caller say it in a player's words.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class FileFault : public std::runtime_error {
  public:
    FileFault(const std::string& message, int errorNumber)
        : std::runtime_error(message), error(errorNumber) {}

    // "<what> <path>: <the system's text for error>".
    static FileFault of(std::string_view what, const std::string& path, int errorNumber) {
        return FileFault(std::string(what) + " " + path + ": " + std::strerror(errorNumber),
                         errorNumber);
    }

    int error;
};

}  // namespace engine
