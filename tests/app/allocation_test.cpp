// Steady play allocates nothing: once warm, frames of a real level played by
// its proof run, of the main menu and of the pause menu make no heap
// allocation, drawn into a picture by the software renderer as a window draws
// them, or headless. operator new is replaced in this test binary to count.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/headless_frame.hpp"
#include "art/game_art.hpp"
#include "core/game_manager.hpp"
#include "core/run_mode.hpp"
#include "platform/ads/ad_overlay.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/input/replay.hpp"
#include "platform/input/replay_player.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/scene_renderer.hpp"
#include "platform/ui/ui_renderer.hpp"
#include "player/ghost.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/build_list.hpp"
#include "sound/interface_sounds.hpp"
#include "support/game/core_fixture.hpp"

namespace {

// Both are initialised at compile time, so the operators below can use them even for allocations
// made before main. They are atomic because operator new may be called from more than one thread.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// Shared by the throwing and the nothrow forms. A size of zero becomes one byte, since malloc(0)
// may return null, which the throwing form would take for a failure.
void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // posix_memalign demands a power of two that is a multiple of the pointer size, so a request
    // for 4 is raised to 8 where pointers have 8 bytes.
    const std::size_t a = std::max(sizeof(void*), static_cast<std::size_t>(align));
    void* p = nullptr;
    // Failure is reported by the return value and not through p, so null is passed on explicitly.
    return ::posix_memalign(&p, a, size == 0 ? a : size) == 0 ? p : nullptr;
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}
// Goes through the single-object form, which counts the allocation once and throws on failure.
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = allocateAligned(size, align)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
// Memory from malloc and from posix_memalign are both released with free, so every form of delete
// below does the same and ignores size and alignment. Releases are not counted.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace velmora {
namespace {

// Allocations in these first frames are allowed: caches and buffers may still be growing to their
// working size.
constexpr int kWarmUpFrames = 300;
constexpr int kCountedFrames = 300;
// The pause menu comes up a second after the back key and blurs the level
// every frame, which a build without optimisation does slowly: fewer frames
// for it, counted once it is up.
constexpr int kPauseWarmUpFrames = 90;
constexpr int kPausedFrames = 60;

struct SteadyCase {
    const char* name;
    int level = 0;  // 0: the main menu
    bool drawn = false;
    bool paused = false;
    // The level's proof run is played once before, so its ghost runs beside it.
    bool ghost = false;
    // A practice run: its checkpoints are taken as it goes.
    bool practice = false;
};

class SteadyPlayTest : public test::CoreFixtureWith<::testing::TestWithParam<SteadyCase>> {
  protected:
    void SetUp() override {
        CoreFixtureWith::SetUp();
        engine::AudioDevice::useNull();
        registerGameArt();
        installInterfaceSounds();
        engine::Engine& e = engine::Engine::instance();
        registerGameScenes(e.scenes());
        if (GetParam().drawn) {
            auto made = engine::OffscreenCanvas::create();
            ASSERT_TRUE(made.canvas) << made.error;
            canvas_ = std::move(made.canvas);
            auto renderer = std::make_unique<engine::SceneRenderer>(canvas_->painter());
            // As the game's window draws: the interface, then the house ad.
            renderer->addOverlay(
                [](engine::Painter& p, engine::Scene& s) { engine::drawUi(p, s); });
            renderer->addOverlay([](engine::Painter& p, engine::Scene&) {
                engine::AdOverlay::update();
                engine::AdOverlay::draw(p);
            });
            frameRenderer_ = std::move(renderer);
        } else {
            frameRenderer_ = std::make_unique<HeadlessFrame>();
        }
        e.setRenderer(frameRenderer_.get());
    }
    void TearDown() override {
        engine::Engine& e = engine::Engine::instance();
        e.setRenderer(nullptr);
        e.setInputSource(nullptr);
        e.scenes().closeActive();
        frameRenderer_.reset();
        canvas_.reset();
        CoreFixtureWith::TearDown();
    }
    // The level's proof run played to its end unseen: the best run, kept as a ghost.
    void keepGhost(int level) {
        engine::Engine& e = engine::Engine::instance();
        engine::FrameRenderer* renderer = e.renderer();
        e.setRenderer(nullptr);
        play(level);
        frames(static_cast<int>(replay_->replay().frameCount()) + 150);
        e.scenes().openNow(e.scenes().buildIndexOf("Menu"));
        e.setRenderer(renderer);
    }
    void play(int level) {
        engine::Engine& e = engine::Engine::instance();
        if (level == 0) {
            e.setInputSource(&scripted_);
            e.scenes().openNow(e.scenes().buildIndexOf("Menu"));
            return;
        }
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.replay", level);
        engine::ParsedReplay loaded =
            engine::Replay::load((assetsDir() / "replays" / name).string());
        ASSERT_TRUE(loaded.replay) << loaded.error;
        replay_ = std::make_unique<engine::ReplayPlayer>(std::move(*loaded.replay));
        e.setInputSource(replay_.get());
        e.scenes().openNow(level);
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::instance().frame(engine::Engine::kHeadlessFrameTime);
        }
    }

    std::unique_ptr<engine::OffscreenCanvas> canvas_;
    std::unique_ptr<engine::FrameRenderer> frameRenderer_;
    std::unique_ptr<engine::ReplayPlayer> replay_;
    engine::ScriptedInput scripted_;
};

TEST_P(SteadyPlayTest, FramesAfterTheWarmUpAllocateNothing) {
    const SteadyCase& c = GetParam();
    if (c.ghost) {
        keepGhost(c.level);
        ASSERT_TRUE(Ghost::shownFor(c.level)) << c.name;
    }
    if (c.practice) {
        RunMode::request(RunKind::Practice);
    }
    play(c.level);
    frames(kWarmUpFrames);
    if (c.paused) {
        // The back key pauses the run; the pause menu comes up over the blurred level.
        engine::Engine::instance().setInputSource(&scripted_);
        scripted_.tap("Cancel");
        frames(kPauseWarmUpFrames);
        ASSERT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Pause);
    }
    std::vector<std::string> framesThatAllocated;
    for (int i = 0; i < (c.paused ? kPausedFrames : kCountedFrames); ++i) {
        allocations = 0;
        counting = true;
        frames(1);
        counting = false;
        if (allocations > 0 && framesThatAllocated.size() < 10) {
            framesThatAllocated.push_back("frame " + std::to_string(i) + ": " +
                                          std::to_string(allocations.load()));
        }
    }
    std::string shown;
    for (const std::string& f : framesThatAllocated) {
        shown += f + "\n";
    }
    EXPECT_TRUE(framesThatAllocated.empty()) << c.name << " allocated in\n" << shown;
    if (c.level != 0 && !c.paused) {
        // Still playing: the counted frames were the run's, not a result screen's.
        EXPECT_EQ(GameManager::Instance().CurrentStatus(), GameStatus::Play) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SteadyPlayTest,
    ::testing::Values(SteadyCase{.name = "level20Drawn", .level = 20, .drawn = true},
                      SteadyCase{.name = "level20Headless", .level = 20, .drawn = false},
                      SteadyCase{.name = "level01Drawn", .level = 1, .drawn = true},
                      SteadyCase{.name = "menuDrawn", .level = 0, .drawn = true},
                      SteadyCase{.name = "menuHeadless", .level = 0, .drawn = false},
                      SteadyCase{.name = "pauseDrawn", .level = 20, .drawn = true, .paused = true},
                      SteadyCase{
                          .name = "level01GhostDrawn", .level = 1, .drawn = true, .ghost = true},
                      SteadyCase{.name = "level20PracticeGhostDrawn",
                                 .level = 20,
                                 .drawn = true,
                                 .ghost = true,
                                 .practice = true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
