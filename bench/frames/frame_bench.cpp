// What a frame of the menu and of levels 1 and 20 costs on SDL's software
// renderer at 1280x720: the time of the whole frame (the game's logic
// included) and the frame profiler's counts per frame. A level is played by
// its proof run; the frames measured follow a warm-up in which the pictures
// that stay are made.
#include <benchmark/benchmark.h>

#include "game_frames.hpp"

namespace bench {
namespace {

constexpr int kWarmUpFrames = 300;
constexpr int kMeasuredFrames = 600;

void BM_SoftwareFrame(benchmark::State& state, int level) {
    GameFrames game(level);
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        game.frame();
    }
    double calls = 0;
    double gpuCalls = 0;
    double triangles = 0;
    double overdraw = 0;
    double tiles = 0;
    double hidden = 0;
    double made = 0;
    for (auto _ : state) {
        game.frame();
        const engine::FrameStats& s = game.stats();
        calls += static_cast<double>(s.drawCalls);
        gpuCalls += static_cast<double>(s.gpuDrawCalls);
        triangles += static_cast<double>(s.triangles);
        overdraw += s.overdraw();
        tiles += static_cast<double>(s.keptTiles);
        hidden += static_cast<double>(s.hiddenTiles);
        made += static_cast<double>(s.tilesMade);
    }
    using C = benchmark::Counter;
    state.counters["draw_calls"] = C(calls, C::kAvgIterations);
    state.counters["gpu_draw_calls"] = C(gpuCalls, C::kAvgIterations);
    state.counters["triangles"] = C(triangles, C::kAvgIterations);
    state.counters["overdraw"] = C(overdraw, C::kAvgIterations);
    state.counters["kept_tiles"] = C(tiles, C::kAvgIterations);
    state.counters["hidden_tiles"] = C(hidden, C::kAvgIterations);
    state.counters["tiles_made"] = C(made, C::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_SoftwareFrame, Menu, GameFrames::kMenu)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareFrame, Level01, 1)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareFrame, Level20, 20)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
