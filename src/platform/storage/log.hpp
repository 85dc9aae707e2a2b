// The diagnostic log: lines go to stderr (marked with the app's name) and to a
// log file in the data directory. Logging never throws and never stops the game; a line below the
// current level is dropped before it is formatted by the caller's stream. The
// file never grows past its limit: the line that would take it over starts a
// new file, and the old one becomes "<file>.1" (replacing an older one).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message) noexcept;

    static bool enabled(LogLevel level) noexcept;
    // Lines below this level are dropped. Info by default.
    static void setLevel(LogLevel level) noexcept;
    static LogLevel level() noexcept;
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    // Appends lines to this file from now on; an empty path closes it.
    static void setFile(const std::string& path, std::uintmax_t maxBytes = kMaxFileBytes) noexcept;
    static void setStderr(bool on) noexcept;
    // An extra receiver of every line that passes the level (tests use it).
    static void setSink(Sink sink) noexcept;

    static const char* levelName(LogLevel level) noexcept;
};

}  // namespace engine
