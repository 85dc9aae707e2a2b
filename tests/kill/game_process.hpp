// The real game binary run as a child process, for the tests that kill it:
// started with arguments and extra environment variables, its output thrown
// away, watched for stopping itself (an injected write fault) or ending, and
// killed with SIGKILL.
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
                const std::vector<std::pair<std::string, std::string>>& environment);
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
    // Waits until it ends by itself, up to `limit`; false when it did not.
    bool waitForEnd(std::chrono::seconds limit);
    Clock::time_point startedAt() const { return startedAt_; }

  private:
    void poll();

    pid_t pid_ = -1;
    bool stopped_ = false;
    bool ended_ = false;
    std::optional<int> exitCode_;
    Clock::time_point startedAt_;
};

}  // namespace velmora::kill
