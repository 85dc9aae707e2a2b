// The real game binary run as a child process, for the tests that kill it,
// signal it or hand it hostile files: started with arguments and extra
// environment variables, its output thrown away or kept in a file, watched
// for stopping itself (an injected write fault) or ending, sent a signal or
// killed with SIGKILL, and asked afterwards for the most memory it held.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::kill {

class GameProcess {
  public:
    using Clock = std::chrono::steady_clock;

    // Starts `binary` with `args`; `environment` holds NAME=value pairs added
    // to this process's own.
    GameProcess(const std::string& binary, const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& environment,
                const std::string& outputFile = "");
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    // Kills it if it still runs.
    ~GameProcess();

    // Looks at the child without waiting: true once it has stopped itself.
    bool stopped();
    // True once it has ended (by itself or killed); exitCode() then tells how.
    bool ended();
    // Its exit status when it ended by itself; nothing when killed or still running.
    std::optional<int> exitCode() const { return exitCode_; }
    // Sends SIGKILL and waits until it is gone.
    void killNow();
    // Lets a stopped child go on (SIGCONT).
    void resume();
    // Sends `signal` (SIGTERM, SIGINT) while it runs or is stopped.
    void signal(int signal);
    // The most resident memory it held, in KiB, once it has ended.
    long peakKib() const { return peakKib_; }
    // Waits until it ends by itself, up to `limit`; false when it did not.
    bool waitForEnd(std::chrono::seconds limit);
    Clock::time_point startedAt() const { return startedAt_; }

  private:
    void poll();

    pid_t pid_ = -1;
    bool stopped_ = false;
    bool ended_ = false;
    std::optional<int> exitCode_;
    long peakKib_ = 0;
    Clock::time_point startedAt_;
};

}  // namespace velmora::kill
