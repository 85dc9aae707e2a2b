// The frame profiler's entry: Google Benchmark's usual flags, and the
// measures beside the game's before at the end.
#include <benchmark/benchmark.h>

#include "issue_report.hpp"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    bench::IssueReport reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
