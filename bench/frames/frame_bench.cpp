// What a frame of the menu and of levels 1 and 20 costs on SDL's software
// renderer at 1280x720: the time of the whole frame (the game's logic
// included), the frame profiler's counts per frame, and where the drawing
// time went: laying the kept tiles, painting the animated art, the
// interface, making new tiles and presenting, and the share of frames that
// were the same as the last (not drawn again); and what the ghost of the
// best run adds to a frame. A level is played by its proof run; the frames
// measured follow a warm-up in which the pictures that stay are made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/render/sprite_renderer.hpp"

#include "game_frames.hpp"

namespace bench {
namespace {

constexpr int kWarmUpFrames = 300;
constexpr int kMeasuredFrames = 600;

// Sums of the frame's measures over the frames measured.
struct Totals {
    double calls = 0;
    double gpuCalls = 0;
    double sdlCalls = 0;
    double mostSdlCalls = 0;
    double triangles = 0;
    double overdraw = 0;
    double tiles = 0;
    double hidden = 0;
    double made = 0;
    double tilesMs = 0;
    double animatedMs = 0;
    double interfaceMs = 0;
    double makingMs = 0;
    double presentMs = 0;
    double keptMegabytes = 0;
    double budgetMegabytes = 0;
    double unchanged = 0;

    void add(const engine::FrameStats& s, std::int64_t sdlDrawCalls) {
        using engine::FramePart;
        calls += static_cast<double>(s.drawCalls);
        gpuCalls += static_cast<double>(s.gpuDrawCalls);
        sdlCalls += static_cast<double>(sdlDrawCalls);
        mostSdlCalls = std::max(mostSdlCalls, static_cast<double>(sdlDrawCalls));
        triangles += static_cast<double>(s.triangles);
        overdraw += s.overdraw();
        tiles += static_cast<double>(s.keptTiles);
        hidden += static_cast<double>(s.hiddenTiles);
        made += static_cast<double>(s.tilesMade);
        tilesMs += 1e3 * s.part(FramePart::KeptTiles).seconds;
        animatedMs += 1e3 * s.part(FramePart::AnimatedArt).seconds;
        interfaceMs += 1e3 * s.part(FramePart::Interface).seconds;
        makingMs += 1e3 * s.makingSeconds;
        presentMs += 1e3 * s.presentSeconds;
        unchanged += s.unchanged ? 1.0 : 0.0;
        keptMegabytes = static_cast<double>(s.keptBytes) / (1024.0 * 1024.0);
        budgetMegabytes = static_cast<double>(s.keptBudgetBytes) / (1024.0 * 1024.0);
    }
};

void BM_SoftwareFrame(benchmark::State& state, int level) {
    GameFrames game(level);
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        game.frame();
    }
    Totals t;
    for (auto _ : state) {
        game.frame();
        t.add(game.stats(), game.sdlDrawCalls());
    }
    using C = benchmark::Counter;
    auto perFrame = [&](const char* name, double sum) {
        state.counters[name] = C(sum, C::kAvgIterations);
    };
    perFrame("draw_calls", t.calls);
    perFrame("gpu_draw_calls", t.gpuCalls);
    perFrame("sdl_draw_calls", t.sdlCalls);
    state.counters["sdl_draw_calls_most"] = t.mostSdlCalls;
    perFrame("triangles", t.triangles);
    perFrame("overdraw", t.overdraw);
    perFrame("kept_tiles", t.tiles);
    perFrame("hidden_tiles", t.hidden);
    perFrame("tiles_made", t.made);
    perFrame("ms_kept_tiles", t.tilesMs);
    perFrame("ms_animated", t.animatedMs);
    perFrame("ms_interface", t.interfaceMs);
    perFrame("ms_making", t.makingMs);
    perFrame("ms_present", t.presentMs);
    perFrame("unchanged", t.unchanged);
    state.counters["kept_MB"] = t.keptMegabytes;
    state.counters["kept_budget_MB"] = t.budgetMegabytes;
}

BENCHMARK_CAPTURE(BM_SoftwareFrame, FirstScreen, GameFrames::kFirstScreen)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);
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
    GameFrames game(level, GameFrames::Input::ProofRun, true);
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
