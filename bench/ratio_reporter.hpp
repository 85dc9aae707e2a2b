// Console output of the benchmarks plus, for every pair named
// BM_<what>_Engine and BM_<what>_Box2D, one line with how many times the
// engine's time the bare library's time is (from the medians of repeated
// runs when they are repeated).
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    struct Timing {
        double seconds = 0.0;
        long long iterations = 0;
    };
    // Seconds an iteration: the median of repeated runs, else the mean of all.
    double secondsOf(const std::string& name) const;

    std::map<std::string, Timing> timings_;
    std::map<std::string, double> medians_;
};

}  // namespace bench
