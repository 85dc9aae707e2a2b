/*
 * Runs a program as a child process and tracks its state by polling. The constructor forks and
 * execs; afterwards stopped(), ended() and waitForEnd() all learn of changes through poll(), which
 * reaps the child when it ends. Once ended_ is set the pid is no longer waited on or signalled,
 * since the system may give it to another process.
 */
#include "game_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace velmora::kill {

GameProcess::GameProcess(const std::string& binary, const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& environment,
                         const std::string& outputFile) {
    // Everything the child needs is made before the fork, which leaves it
    // only async-signal-safe calls to make.
    std::vector<std::string> argText{binary};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argText's strings, so argText must be complete before this loop and
    // outlive execve.
    for (std::string& a : argText) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : environment) {
            // The "=" keeps a name from matching a longer one: "PATH" replaces "PATH=/bin" but not
            // "PATHEXT=x".
            replaced = replaced || entry.starts_with(name + "=");
        }
        if (!replaced) {
            envText.push_back(entry);
        }
    }
    for (const auto& [name, value] : environment) {
        envText.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& e : envText) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    startedAt_ = Clock::now();
    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error(std::string("cannot fork: ") + std::strerror(errno));
    }
    const char* output = outputFile.empty() ? "/dev/null" : outputFile.c_str();
    if (pid_ == 0) {
        const int out = ::open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::execve(binary.c_str(), argv.data(), envp.data());
        // Reached only if execve fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
}

GameProcess::~GameProcess() {
    if (!ended_) {
        killNow();
    }
}

void GameProcess::poll() {
    if (ended_) {
        return;
    }
    int status = 0;
    rusage usage{};
    // WNOHANG yields 0 when nothing changed, and WUNTRACED reports stops as well as ends.
    const pid_t got = ::wait4(pid_, &status, WNOHANG | WUNTRACED, &usage);
    if (got != pid_) {
        return;
    }
    if (WIFSTOPPED(status)) {
        // The system reports each stop once, so the flag holds it until resume().
        stopped_ = true;
        return;
    }
    ended_ = true;
    peakKib_ = usage.ru_maxrss;
    // Death by a signal leaves exitCode_ empty.
    if (WIFEXITED(status)) {
        exitCode_ = WEXITSTATUS(status);
    }
}

bool GameProcess::stopped() {
    poll();
    return stopped_;
}

bool GameProcess::ended() {
    poll();
    return ended_;
}

void GameProcess::killNow() {
    if (ended_) {
        return;
    }
    ::kill(pid_, SIGKILL);
    // This wait reaps the child without recording usage or exit code.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ended_ = true;
}

void GameProcess::resume() {
    if (stopped_ && !ended_) {
        stopped_ = false;
        ::kill(pid_, SIGCONT);
    }
}

void GameProcess::signal(int signal) {
    if (!ended_) {
        ::kill(pid_, signal);
    }
}

bool GameProcess::waitForEnd(std::chrono::seconds limit) {
    const Clock::time_point until = Clock::now() + limit;
    // A stopped child has not ended, so it uses up the whole limit.
    while (!ended()) {
        if (Clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace velmora::kill
