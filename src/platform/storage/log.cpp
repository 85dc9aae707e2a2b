/*
 * Sends each line that passes the current level to stderr, the log file and an extra receiver,
 * each of them optional. One state, created on first use, holds the thresholds, the open file and
 * a running count of its bytes. Opening, rotating and writing the file all happen with that
 * state's mutex held, so the file helpers must neither lock it nor log through the public
 * functions. Every write flows through one routine that swallows exceptions, and a rotation
 * happens just before the line that would pass the limit.
 */
#include "platform/storage/log.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>

#include "platform/os/app_identity.hpp"
#include "platform/storage/file_descriptor.hpp"

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    LogLevel stderrLevel = Log::kDefaultStderrLevel;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::string path;
    // Read from the file once when it opens, then raised by the length of each line, so no write
    // has to ask the system.
    std::uintmax_t size = 0;
    std::uintmax_t maxBytes = Log::kMaxFileBytes;
    Log::Sink sink;
};

LogState& state() {
    static LogState s;
    return s;
}

std::uintmax_t sizeOf(std::FILE* file) {
    struct stat info {};
    return ::fstat(::fileno(file), &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
}

// Opens the log file for appending, or says on stderr why it cannot be used
// and leaves the lines to stderr.
void openFile(LogState& s) {
    try {
        FileDescriptor fd = FileDescriptor::openToAppend(s.path);
        s.file = ::fdopen(fd.get(), "a");
        if (s.file != nullptr) {
            // Closing the stream will close the descriptor too, so ownership passes over once the
            // stream exists.
            fd.release();
        }
    } catch (const std::exception& e) {
        // Printed directly: the caller holds the mutex, which a call to Log::write would try to
        // lock again.
        std::fprintf(stderr, "[%s warning] no log file: %s; the log goes to stderr alone\n",
                     AppIdentity::name().c_str(), e.what());
        s.file = nullptr;
        s.path.clear();
    }
    s.size = s.file != nullptr ? sizeOf(s.file) : 0;
}

// The file moves to "<file>.1" and a new one starts. A file that cannot be
// moved starts again empty all the same, so it stays within its limit.
void rotate(LogState& s) {
    std::fclose(s.file);
    s.file = nullptr;
    const std::string older = s.path + ".1";
    if (std::rename(s.path.c_str(), older.c_str()) != 0) {
        try {
            FileDescriptor emptied = FileDescriptor::openToAppend(s.path);
            if (::ftruncate(emptied.get(), 0) != 0) {
                std::fprintf(stderr, "[%s warning] cannot empty the log file %s\n",
                             AppIdentity::name().c_str(), s.path.c_str());
            }
        } catch (const std::exception&) {
            // openFile says what is wrong.
        }
    }
    // Measures the file afresh. If it could be neither moved nor emptied, its old size counts
    // again and the next line tries another rotation.
    openFile(s);
}

// The 4 counts the two brackets, the space and the newline: "info" with a 10-byte message makes
// 18. At size 1048570 and a limit of 1048576 that gives 1048588, so the file rotates first.
void writeToFile(LogState& s, const char* name, std::string_view message) {
    // "[<level>] <message>\n"
    const std::uintmax_t length = std::strlen(name) + message.size() + 4;
    // An empty file takes its first line whatever the length, since rotating it would gain no
    // room.
    if (s.size > 0 && s.size + length > s.maxBytes) {
        rotate(s);
        if (s.file == nullptr) {
            return;
        }
    }
    const int len = static_cast<int>(message.size());
    std::fprintf(s.file, "[%s] %.*s\n", name, len, message.data());
    std::fflush(s.file);
    s.size += length;
}
}  // namespace

const char* Log::levelName(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            return "off";
    }
    return "?";
}

namespace {
void writeLine(LogLevel level, std::string_view message, bool toStderr) noexcept {
    LogState& s = state();
    // A threshold of Off (4) drops even Error (3); the second test stops a line that itself
    // carries Off.
    if (level < s.level || level == LogLevel::Off) {
        return;
    }
    try {
        Log::Sink sink;
        {
            std::lock_guard lock(s.mutex);
            const char* name = Log::levelName(level);
            int len = static_cast<int>(message.size());
            if (toStderr && s.toStderr && level >= s.stderrLevel) {
                std::fprintf(stderr, "[%s %s] %.*s\n", AppIdentity::name().c_str(), name, len,
                             message.data());
            }
            if (s.file != nullptr) {
                writeToFile(s, name, message);
            }
            // Copied under the lock but called after it is let go, so a sink may log or replace
            // itself without deadlock.
            sink = s.sink;
        }
        if (sink) {
            sink(level, message);
        }
    } catch (...) {
        // A log line is never worth stopping the game for.
    }
}
}  // namespace

void Log::write(LogLevel level, std::string_view message) noexcept {
    writeLine(level, message, true);
}

void Log::keep(LogLevel level, std::string_view message) noexcept {
    writeLine(level, message, false);
}

bool Log::enabled(LogLevel level) noexcept {
    return level >= state().level;
}

void Log::setLevel(LogLevel level) noexcept {
    state().level = level;
}

LogLevel Log::level() noexcept {
    return state().level;
}

void Log::setStderrLevel(LogLevel level) noexcept {
    state().stderrLevel = level;
}

LogLevel Log::stderrLevel() noexcept {
    return state().stderrLevel;
}

void Log::setFile(const std::string& path, std::uintmax_t maxBytes) noexcept {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    s.size = 0;
    s.maxBytes = maxBytes;
    try {
        // Copying the path can throw for lack of memory, which would end the program if it left a
        // noexcept function.
        s.path = path;
    } catch (...) {
        s.path.clear();
        return;
    }
    if (!path.empty()) {
        openFile(s);
    }
}

std::string Log::filePath() noexcept {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    try {
        // The path can outlast a stream that failed to open, so the open file decides.
        return s.file != nullptr ? s.path : std::string();
    } catch (...) {
        return {};
    }
}

// The warnings about the log file itself still reach stderr, as they bypass this switch.
void Log::setStderr(bool on) noexcept {
    state().toStderr = on;
}

// An empty sink turns the receiver off. A line being written on another thread may still reach the
// old one after this returns.
void Log::setSink(Sink sink) noexcept {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

}  // namespace engine
