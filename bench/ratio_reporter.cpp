#include "ratio_reporter.hpp"

#include <cstdio>

namespace bench {

namespace {
constexpr const char* kEngineSuffix = "_Engine";
constexpr const char* kBareSuffix = "_Box2D";

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
        if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0) {
            continue;
        }
        Timing& t = timings_[r.benchmark_name()];
        t.seconds += r.real_accumulated_time;
        t.iterations += static_cast<long long>(r.iterations);
    }
}

void RatioReporter::Finalize() {
    for (const auto& [name, engine] : timings_) {
        if (!endsWith(name, kEngineSuffix)) {
            continue;
        }
        std::string what = name.substr(0, name.size() - std::string(kEngineSuffix).size());
        auto bare = timings_.find(what + kBareSuffix);
        if (bare == timings_.end()) {
            continue;
        }
        double engineMs = 1e3 * engine.seconds / static_cast<double>(engine.iterations);
        double bareMs = 1e3 * bare->second.seconds / static_cast<double>(bare->second.iterations);
        std::printf("%s: engine %.3f ms, bare Box2D %.3f ms, ratio engine / Box2D = %.2f\n",
                    what.c_str(), engineMs, bareMs, engineMs / bareMs);
    }
    std::fflush(stdout);
    ConsoleReporter::Finalize();
}

}  // namespace bench
