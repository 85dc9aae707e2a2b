// The diagnostic log: lines go to a log file in the data directory and, from
// the warnings up, to stderr (marked with the app's name), so that a start
// says nothing unless something is wrong. Logging never throws and never
// stops the game; a line below the current level is dropped before it is
// formatted by the caller's stream. The file never grows past its limit: the
// line that would take it over starts a new file, and the old one becomes
// "<file>.1" (replacing an older one). A log file that cannot be used (it is
// a named pipe, a folder, or cannot be made) is said once on stderr, and the
// lines then go to stderr alone.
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
    // The line for the log file (and the sink) alone: for what the program
    // has already said on stderr in its own words, which must not come twice.
    static void keep(LogLevel level, std::string_view message) noexcept;

    static bool enabled(LogLevel level) noexcept;
    // Lines below this level are dropped. Info by default.
    static void setLevel(LogLevel level) noexcept;
    static LogLevel level() noexcept;
    // Lines from this level up also go to stderr: Warning by default, Info
    // in a browser, whose console is the log's only reader.
    static void setStderrLevel(LogLevel level) noexcept;
    static LogLevel stderrLevel() noexcept;
    static constexpr LogLevel kDefaultStderrLevel =
#ifdef __EMSCRIPTEN__
        LogLevel::Info;
#else
        LogLevel::Warning;
#endif
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    // Appends lines to this file from now on; an empty path closes it.
    static void setFile(const std::string& path, std::uintmax_t maxBytes = kMaxFileBytes) noexcept;
    // The file lines go to; empty when there is none.
    static std::string filePath() noexcept;
    static void setStderr(bool on) noexcept;
    // An extra receiver of every line that passes the level (tests use it).
    static void setSink(Sink sink) noexcept;

    static const char* levelName(LogLevel level) noexcept;
};

}  // namespace engine
