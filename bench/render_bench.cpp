// Drawing cost on SDL's software renderer (the slowest backend the game
// meets): a level-sized frame of ~400 rect sprites and 50 labels whose text
// pictures are already cached, at the 1280x720 canvas.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/scene_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace {

using namespace engine;

constexpr int kSprites = 400;
constexpr int kLabels = 50;

// 400 sprites spread over a stretch of level twice the camera's width, so
// about half are culled, as in a running level.
void buildScene(Scene& s, int visibleSprites) {
    s.createObject("Main Camera").addComponent<Camera>();
    for (int i = 0; i < kSprites; ++i) {
        GameObject& o = s.createObject("block");
        float x = -15.5f + static_cast<float>(i % 32);
        float y = -8.5f + static_cast<float>((i / 32) % 12) * 1.5f;
        if (i >= visibleSprites) {
            x += 40.0f;  // beyond the right edge
        }
        o.transform().setPosition({x, y});
        o.addComponent<SpriteRenderer>("block", Vec2{0.9f, 0.9f},
                                       Color::hex(i % 2 == 0 ? 0xff6fb0u : 0x6fc0ffu));
    }
}

void drawLabels(Painter& p, Scene&) {
    for (int i = 0; i < kLabels; ++i) {
        float x = 80.0f + static_cast<float>(i % 10) * 120.0f;
        float y = 40.0f + static_cast<float>(i / 10) * 60.0f;
        p.text("Label " + std::to_string(i), {x, y}, 24.0f, Color::white());
    }
}

void renderFrames(benchmark::State& state, int visibleSprites) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto made = OffscreenCanvas::create();
    if (made.canvas == nullptr) {
        state.SkipWithError(made.error.c_str());
        return;
    }
    ArtRegistry::define("block", [](Painter& p, const ArtContext& ctx) {
        p.fillRect(Rect::centered({0, 0}, ctx.size), ctx.tint);
    });
    Engine& e = Engine::reset();
    Scene& scene = e.scenes().openNow(
        "bench", 0, [visibleSprites](Scene& s) { buildScene(s, visibleSprites); });
    SceneRenderer renderer(made.canvas->painter());
    renderer.addOverlay(drawLabels);
    renderer.draw(scene);  // warms the text cache
    made.canvas->flush();
    for (auto _ : state) {
        renderer.draw(scene);
        made.canvas->flush();
    }
    state.counters["sprites_drawn"] = static_cast<double>(renderer.lastSpriteCount());
    state.counters["cached_labels"] = static_cast<double>(made.canvas->cachedTextCount());
    e.scenes().closeActive();
    ArtRegistry::clear();
}

void BM_SoftwareFrame400Sprites50Labels(benchmark::State& state) {
    renderFrames(state, kSprites);
}

void BM_SoftwareFrameHalfCulled(benchmark::State& state) {
    renderFrames(state, kSprites / 2);
}

}  // namespace

BENCHMARK(BM_SoftwareFrame400Sprites50Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrameHalfCulled)->Unit(benchmark::kMillisecond);
