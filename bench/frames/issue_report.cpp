/*
 * Collects the result of each successful run while the benchmarks go, then prints comparison
 * tables at the end. ReportRuns passes the runs on to the console reporter and stores their time
 * and counters under the benchmark's name; Finalize looks those names up and leaves out the rows
 * of benchmarks that have no result. Names and counter keys are plain strings that must match the
 * ones the benchmarks use.
 */
#include "issue_report.hpp"

#include <cstdio>
#include <string>

namespace bench {

namespace {

// Before: the middle of the ranges measured on the game's frames.
constexpr double kCallsBefore = 1550.0;
// The middle of 7,300 and 10,400.
constexpr double kTrianglesBefore = 8850.0;
constexpr double kOverdrawBefore = 5.5;
// From here on the figures are single measurements, not middles of ranges.
constexpr double kSoftwareMsBefore = 50.0;
constexpr double kHeadlessFramesPerSecondBefore = 3800.0;
constexpr double kProofRunsSecondsBefore = 25.0;

// 5 ms now against 50 ms before prints a ratio of 0.100. Below 1 is better for costs, above 1 for
// frames per second.
void line(const char* what, double now, double before, const char* target) {
    std::printf("  %-34s %10.2f %10.2f %8.3f   %s\n", what, now, before, now / before, target);
}

}  // namespace

void IssueReport::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
        // Aggregates such as means and medians are passed over, and so are runs without
        // iterations, which would divide by zero below.
        if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0) {
            continue;
        }
        // Without the iteration count that Google Benchmark adds to the name.
        const std::string& args = r.run_name.args;
        // BM_SoftwareFrame/Level01/iterations:600 is stored as BM_SoftwareFrame/Level01. A
        // repetition writes over the one before it, so the tables show the last.
        Measured& m = measured_[r.run_name.function_name + (args.empty() ? "" : "/" + args)];
        // The accumulated time is in seconds over all iterations: 3 s over 600 iterations gives 5
        // ms.
        m.msPerIteration = 1e3 * r.real_accumulated_time / static_cast<double>(r.iterations);
        for (const auto& [name, counter] : r.counters) {
            m.counters[name] = counter.value;
        }
    }
}

void IssueReport::Finalize() {
    std::printf("\nThe measures beside the game's before its frame was made cheap:\n");
    std::printf("  %-34s %10s %10s %8s   %s\n", "measure", "now", "before", "ratio", "target");
    // A name here that differs from the registered one drops its row without a message.
    const std::pair<const char*, const char*> scenes[] = {
        {"BM_SoftwareFrame/FirstScreen", "first screen"},
        {"BM_SoftwareFrame/Menu", "menu"},
        {"BM_SoftwareFrame/Level01", "level 1"},
        {"BM_SoftwareFrame/Level20", "level 20"}};
    for (const auto& [name, label] : scenes) {
        auto it = measured_.find(name);
        if (it == measured_.end()) {
            continue;
        }
        const Measured& m = it->second;
        const std::string prefix = std::string(label) + ": ";
        // One iteration of BM_SoftwareFrame is one frame, so its time needs no further division.
        line((prefix + "software ms a frame").c_str(), m.msPerIteration, kSoftwareMsBefore,
             "<= 5 (a tenth)");
        line((prefix + "SDL draw calls (at SDL)").c_str(), m.counters.at("sdl_draw_calls"),
             kCallsBefore, "<= 60 in a level");
        // Compared with the same earlier count as the SDL calls above.
        line((prefix + "draw calls, GPU renderer").c_str(), m.counters.at("gpu_draw_calls"),
             kCallsBefore, "");
        line((prefix + "triangles").c_str(), m.counters.at("triangles"), kTrianglesBefore, "");
        line((prefix + "overdraw").c_str(), m.counters.at("overdraw"), kOverdrawBefore,
             "<= 1.5 in a level");
    }
    for (const auto& [name, label] : {std::pair{"BM_GhostCost/Level01", "level 1"},
                                      std::pair{"BM_GhostCost/Level20", "level 20"}}) {
        // An iteration of this benchmark draws twelve frames, so the per-frame ghost_ms counter is
        // printed and not the iteration's time. There is no earlier figure, hence the dashes for
        // before and ratio.
        if (auto it = measured_.find(name); it != measured_.end()) {
            std::printf("  %-34s %10.3f %10s %8s   %s\n",
                        (std::string(label) + ": the ghost, ms a frame").c_str(),
                        it->second.counters.at("ghost_ms"), "-", "-", "< 0.3 (new)");
        }
    }
    std::printf("\nWhere a frame's drawing goes (ms a frame), and what the kept pictures hold:\n");
    std::printf("  %-14s %9s %9s %9s %9s %9s %9s %9s %9s\n", "", "tiles", "animated", "interface",
                "making", "present", "kept MB", "budget", "unchanged");
    for (const auto& [name, label] : scenes) {
        auto it = measured_.find(name);
        if (it == measured_.end()) {
            continue;
        }
        const auto& c = it->second.counters;
        // unchanged is a share from 0 to 1, so 0.25 prints as 25%.
        std::printf("  %-14s %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %8.0f%%\n", label,
                    c.at("ms_kept_tiles"), c.at("ms_animated"), c.at("ms_interface"),
                    c.at("ms_making"), c.at("ms_present"), c.at("kept_MB"), c.at("kept_budget_MB"),
                    100.0 * c.at("unchanged"));
    }
    if (auto it = measured_.find("BM_PressToScreen"); it != measured_.end()) {
        const auto& c = it->second.counters;
        std::printf("\n  %-34s %10.2f %10.0f   %s\n", "press to screen, frames (mean, most)",
                    c.at("frames_mean"), c.at("frames_most"), "<= 2");
    }
    if (auto it = measured_.find("BM_ProofRunsHeadless_InProcess"); it != measured_.end()) {
        line("proof runs: headless frames/s", it->second.counters.at("frames_per_s"),
             kHeadlessFramesPerSecondBefore, ">= 30000 (500x real time)");
    }
    if (auto it = measured_.find("BM_ProofRunsHeadless_TwentyProcessesOneCore");
        it != measured_.end()) {
        line("proof runs: 20 processes, 1 core, s", it->second.counters.at("seconds"),
             kProofRunsSecondsBefore, "<= 5");
    }
    // The base reporter writes through a C++ stream, so printf's own buffer is emptied before
    // handing over to it.
    std::fflush(stdout);
    ConsoleReporter::Finalize();
}

}  // namespace bench
