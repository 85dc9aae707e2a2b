// The benchmarks' entry: Google Benchmark's usual flags, and the ratio lines
// of the engine-versus-library pairs at the end. Repetitions of different
// benchmarks take turns unless the command line says otherwise, so that a
// machine busy with other work weighs on both sides of a ratio alike.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "ratio_reporter.hpp"

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    bool chosen = false;
    for (char* a : args) {
        chosen = chosen || std::strstr(a, "--benchmark_enable_random_interleaving") == a;
    }
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!chosen) {
        args.insert(args.begin() + 1, interleave);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
