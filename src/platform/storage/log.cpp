#include "platform/storage/log.hpp"

#include <cstdio>
#include <mutex>

#include "platform/os/app_identity.hpp"

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    bool toStderr = true;
    std::FILE* file = nullptr;
    Log::Sink sink;
};

LogState& state() {
    static LogState s;
    return s;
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

void Log::write(LogLevel level, std::string_view message) noexcept {
    LogState& s = state();
    if (level < s.level || level == LogLevel::Off) {
        return;
    }
    try {
        Sink sink;
        {
            std::lock_guard lock(s.mutex);
            const char* name = levelName(level);
            int len = static_cast<int>(message.size());
            if (s.toStderr) {
                std::fprintf(stderr, "[%s %s] %.*s\n", AppIdentity::name().c_str(), name, len,
                             message.data());
            }
            if (s.file != nullptr) {
                std::fprintf(s.file, "[%s] %.*s\n", name, len, message.data());
                std::fflush(s.file);
            }
            sink = s.sink;
        }
        if (sink) {
            sink(level, message);
        }
    } catch (...) {
        // A log line is never worth stopping the game for.
    }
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

void Log::setFile(const std::string& path) noexcept {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (!path.empty()) {
        s.file = std::fopen(path.c_str(), "a");
    }
}

void Log::setStderr(bool on) noexcept {
    state().toStderr = on;
}

void Log::setSink(Sink sink) noexcept {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

}  // namespace engine
