// The desktop loop's pacing with the real clock: frames of uneven work (most
// 5 ms, every seventh 9 ms, as frames that make tiles are), each shown when
// the pacer says, alone and with another process busy on the same cores. The
// times between shown frames, as a screen would get them.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/frame_pacer.hpp"

namespace bench {
namespace {

constexpr int kFrames = 300;
constexpr int kRate = 60;

using Clock = std::chrono::steady_clock;

void work(std::chrono::microseconds d) {
    const Clock::time_point until = Clock::now() + d;
    while (Clock::now() < until) {
    }
}

// A process that keeps the cores this one runs on busy while it lasts.
class BusyNeighbour {
  public:
    explicit BusyNeighbour(bool wanted) {
        if (!wanted) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            for (;;) {
            }
        }
    }
    ~BusyNeighbour() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    BusyNeighbour(const BusyNeighbour&) = delete;
    BusyNeighbour& operator=(const BusyNeighbour&) = delete;

  private:
    pid_t pid_ = -1;
};

void BM_FramePacing(benchmark::State& state, bool loaded) {
    BusyNeighbour neighbour(loaded);
    std::vector<double> intervals;
    intervals.reserve(kFrames);
    for (auto _ : state) {
        velmora::FramePacer pacer;
        Clock::time_point last{};
        for (int i = 0; i < kFrames; ++i) {
            pacer.tick();
            work(i % 7 == 3 ? std::chrono::microseconds(9000) : std::chrono::microseconds(5000));
            pacer.waitToPresent(kRate);
            const Clock::time_point shown = Clock::now();
            if (i > 0) {
                intervals.push_back(
                    std::chrono::duration<double, std::milli>(shown - last).count());
            }
            last = shown;
            pacer.waitForNextFrame(kRate);
        }
    }
    std::sort(intervals.begin(), intervals.end());
    const auto at = [&](double share) {
        return intervals[std::min(
            intervals.size() - 1,
            static_cast<std::size_t>(share * static_cast<double>(intervals.size())))];
    };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["most_ms"] = intervals.back();
}

BENCHMARK_CAPTURE(BM_FramePacing, Alone, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FramePacing, BesideABusyProcess, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
