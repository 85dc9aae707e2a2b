// What a frame of the menu and of levels 1 and 20 costs on SDL's software
// renderer at 1280x720: the time of the whole frame (the game's logic
// included) and the frame profiler's counts per frame; and what the ghost of
// the best run adds to a frame. A level is played by
// its proof run; the frames measured follow a warm-up in which the pictures
// that stay are made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/render/sprite_renderer.hpp"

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

// What the ghost of the best run costs a frame: the level's proof run with
// its own ghost beside it, drawn in turns of six frames with the ghost's
// sprite and six with it shrunk to nothing (so that the scene's lists stay
// as they are). Both halves see the same load on the machine, and the same
// physics: six frames of 1/60 s hold five steps, wherever they begin.
void BM_GhostCost(benchmark::State& state, int level) {
    GameFrames game(level, true);
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        game.frame();
    }
    engine::SpriteRenderer* ghost = game.ghostSprite();
    if (ghost == nullptr) {
        state.SkipWithError("the level shows no ghost");
        return;
    }
    using Clock = std::chrono::steady_clock;
    constexpr int kTurn = 6;
    const engine::Vec2 size = ghost->size;
    double with = 0.0;
    double without = 0.0;
    int turns = 0;
    double trianglesWith = 0.0;
    double trianglesWithout = 0.0;
    double callsWith = 0.0;
    double callsWithout = 0.0;
    for (auto _ : state) {
        for (bool shown : {true, false}) {
            ghost->size = shown ? size : engine::Vec2{0.0f, 0.0f};
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < kTurn; ++i) {
                game.frame();
                (shown ? trianglesWith : trianglesWithout) +=
                    static_cast<double>(game.stats().triangles);
                (shown ? callsWith : callsWithout) += static_cast<double>(game.stats().drawCalls);
            }
            (shown ? with : without) += std::chrono::duration<double>(Clock::now() - start).count();
        }
        ++turns;
    }
    ghost->size = size;
    const double frames = kTurn * std::max(turns, 1);
    state.counters["ghost_ms"] = 1e3 * (with - without) / frames;
    state.counters["ghost_triangles"] = (trianglesWith - trianglesWithout) / frames;
    state.counters["ghost_draw_calls"] = (callsWith - callsWithout) / frames;
}

BENCHMARK_CAPTURE(BM_GhostCost, Level01, 1)
    ->Iterations(kMeasuredFrames / 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GhostCost, Level20, 20)
    ->Iterations(kMeasuredFrames / 3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
