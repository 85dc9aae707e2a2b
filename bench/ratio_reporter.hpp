// Console output of the benchmarks plus, for every pair named
// BM_<what>_Engine and BM_<what>_Box2D, one line with how many times the
// engine's time the bare library's time is.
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
    std::map<std::string, Timing> timings_;
};

}  // namespace bench
