// Console output of the frame profiler, then each measure beside the figure
// measured on the game before its frame was made cheap (7,300-10,400
// triangles in 1,300-1,800 draw calls covering 4-7 times the canvas, 50 ms a
// frame on the software renderer; the twenty proof runs at 3,800 frames a
// second, 25 s in all) and the targets set then, with the ratio now / before;
// then where a frame's drawing time goes, and the frames from a press to the
// screen.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class IssueReport : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    struct Measured {
        double msPerIteration = 0.0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Measured> measured_;
};

}  // namespace bench
