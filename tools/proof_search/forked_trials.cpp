/*
 * Runs each try in a forked process and collects the results by pipe. The child writes one
 * TrialResult as raw bytes, so that type must stay flat, with no owned memory. The parent reads it
 * once `waitpid` reports the child's end, and a map from pid to slot and pipe puts it in the right
 * place.
 */
#include "forked_trials.hpp"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

namespace velmora {

namespace {

struct Child {
    int index = 0;
    int pipe = -1;
};

// `write` may take only part of the data or be interrupted by a signal, so the loop carries on
// from where it stopped.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the pipe ended early, so a partly written result counts as a failure.
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void runChild(int fd, int index, const std::function<TrialResult(int)>& work) {
    TrialResult result;
    try {
        result = work(index);
    } catch (const std::exception& e) {
        result.end = TrialResult::End::Failed;
        // `snprintf` cuts a long message to the buffer and still terminates it.
        std::snprintf(result.cause, sizeof result.cause, "exception: %s", e.what());
    }
    const bool sent = writeAll(fd, &result, sizeof result);
    ::close(fd);
    // No destructors, no flushing of buffers copied from the parent.
    ::_exit(sent ? 0 : 1);
}

// The child has ended, so its pipe holds its whole result (far less than
// the pipe's buffer, so writing it never waited).
TrialResult readResult(int fd) {
    TrialResult result;
    if (!readAll(fd, &result, sizeof result)) {
        // A short read may have filled some fields, so everything is reset first.
        result = TrialResult{};
        std::snprintf(result.cause, sizeof result.cause,
                      "the try's process ended without a result");
    }
    ::close(fd);
    return result;
}

}  // namespace

std::vector<TrialResult> ForkedTrials::run(int count, int jobs,
                                           const std::function<TrialResult(int)>& work) {
    // `count` must not be negative, since it becomes an unsigned size.
    std::vector<TrialResult> results(static_cast<std::size_t>(count));
    std::map<pid_t, Child> running;
    auto reapOne = [&] {
        int status = 0;
        pid_t pid = -1;
        do {
            pid = ::waitpid(-1, &status, 0);
        } while (pid < 0 && errno == EINTR);
        if (pid < 0) {
            throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
        }
        auto it = running.find(pid);
        // A child started elsewhere in the process: the calling loops just wait again.
        if (it == running.end()) {
            return;
        }
        results[static_cast<std::size_t>(it->second.index)] = readResult(it->second.pipe);
        running.erase(it);
    };
    // Text still buffered at the fork would be copied into every child and could be printed more
    // than once.
    std::fflush(stdout);
    std::fflush(stderr);
    for (int i = 0; i < count; ++i) {
        // With `jobs` at 0 or less one child still runs; a limit of 0 would wait with no child to
        // wait for.
        while (static_cast<int>(running.size()) >= std::max(1, jobs)) {
            reapOne();
        }
        int fds[2];
        if (::pipe(fds) != 0) {
            throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
        }
        if (pid == 0) {
            ::close(fds[0]);
            runChild(fds[1], i, work);
        }
        ::close(fds[1]);
        // The parent's write end is closed by now; left open, reading from a child that died
        // silently would block instead of meeting the end.
        running.emplace(pid, Child{i, fds[0]});
    }
    while (!running.empty()) {
        reapOne();
    }
    return results;
}

}  // namespace velmora
