/*
 * Collects times as benchmarks finish and, at the end, prints a ratio for each engine benchmark
 * that has a bare Box2D partner. ReportRuns fills medians_ and timings_; Finalize reads both
 * through secondsOf.
 */
#include "ratio_reporter.hpp"

#include <cstdio>

namespace bench {

namespace {
constexpr const char* kEngineSuffix = "_Engine";
constexpr const char* kBareSuffix = "_Box2D";

bool endsWith(const std::string& s, const std::string& suffix) {
    // The length is checked first, since the unsigned subtraction would wrap for a shorter name.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
        if (r.error_occurred || r.iterations == 0) {
            continue;
        }
        const std::string name = r.run_name.function_name;
        if (r.run_type == Run::RT_Aggregate) {
            // Repeated runs: the median, which a busy machine sways least.
            if (r.aggregate_name == "median") {
                medians_[name] = r.real_accumulated_time / static_cast<double>(r.iterations);
            }
            continue;
        }
        Timing& t = timings_[name];
        // Plain runs of one name add up, so their mean is weighted by iterations.
        t.seconds += r.real_accumulated_time;
        t.iterations += static_cast<long long>(r.iterations);
    }
}

// Seconds per iteration: the median if there is one, otherwise the mean of the plain runs, or -1
// for an unknown name.
double RatioReporter::secondsOf(const std::string& name) const {
    if (auto m = medians_.find(name); m != medians_.end()) {
        return m->second;
    }
    auto t = timings_.find(name);
    if (t == timings_.end() || t->second.iterations == 0) {
        return -1.0;
    }
    return t->second.seconds / static_cast<double>(t->second.iterations);
}

void RatioReporter::Finalize() {
    for (const auto& [name, engine] : timings_) {
        if (!endsWith(name, kEngineSuffix)) {
            continue;
        }
        // "BM_LevelWorld_Engine" becomes "BM_LevelWorld", whose partner is "BM_LevelWorld_Box2D".
        std::string what = name.substr(0, name.size() - std::string(kEngineSuffix).size());
        const double bareSeconds = secondsOf(what + kBareSuffix);
        // Skips a missing partner (-1) and a zero time, which could not be divided by.
        if (bareSeconds <= 0.0) {
            continue;
        }
        double engineMs = 1e3 * secondsOf(name);
        double bareMs = 1e3 * bareSeconds;
        std::printf("%s: engine %.3f ms, bare Box2D %.3f ms, ratio engine / Box2D = %.2f\n",
                    what.c_str(), engineMs, bareMs, engineMs / bareMs);
    }
    std::fflush(stdout);
    ConsoleReporter::Finalize();
}

}  // namespace bench
