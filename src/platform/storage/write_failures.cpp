/*
 * Keeps one process-wide tally of failed writes: a count, the earliest failure and the latest one,
 * held in a single state behind one mutex. Both ways of recording build a Failure and pass it to
 * the same helper; one turns an errno into words first, the other takes the caller's reason as it
 * is. The readers take the same lock and return copies, so a caller never holds a reference into
 * the shared state.
 */
#include "platform/storage/write_failures.hpp"

#include <cerrno>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

struct FailureState {
    std::mutex mutex;
    int count = 0;
    std::optional<WriteFailures::Failure> first;
    std::optional<WriteFailures::Failure> last;
};

// Built on first use, so a write that fails while other statics are still being set up finds it
// ready.
FailureState& state() {
    static FailureState s;
    return s;
}

void add(WriteFailures::Failure failure) {
    FailureState& s = state();
    std::lock_guard lock(s.mutex);
    ++s.count;
    if (!s.first) {
        // Copied, because the same failure is moved into `last` just below.
        s.first = failure;
    }
    s.last = std::move(failure);
}

}  // namespace

void WriteFailures::record(const std::string& path, int error, const std::string& message) {
    add({path, reasonFor(error), message});
}

void WriteFailures::recordRefused(const std::string& path, const std::string& reason,
                                  const std::string& message) {
    add({path, reason, message});
}

int WriteFailures::count() {
    FailureState& s = state();
    std::lock_guard lock(s.mutex);
    return s.count;
}

std::optional<WriteFailures::Failure> WriteFailures::first() {
    FailureState& s = state();
    std::lock_guard lock(s.mutex);
    return s.first;
}

std::optional<WriteFailures::Failure> WriteFailures::last() {
    FailureState& s = state();
    std::lock_guard lock(s.mutex);
    return s.last;
}

std::string WriteFailures::reasonFor(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "disk full";
        case EFBIG:
            return "file size limit reached";
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return "no permission to write in the folder";
        case ENOTDIR:
            return "the data folder is not a folder";
        case ENOENT:
            return "the data folder is missing";
        case EISDIR:
            return "a folder stands where the file goes";
        case 0:
            return "unknown error";
        default:
            break;
    }
    // The system's own text, with a leading capital lowered to match the wordings above:
    // "Input/output error" becomes "input/output error".
    std::string text = std::strerror(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

std::string WriteFailures::refusedReason() {
    return "another copy is using the data folder";
}

void WriteFailures::reset() {
    FailureState& s = state();
    std::lock_guard lock(s.mutex);
    s.count = 0;
    s.first.reset();
    s.last.reset();
}

}  // namespace engine
