/*
 * Sets up one scene of the game with a window, a renderer and an input source, then drives it a
 * frame at a time. The constructor hands these to the process-wide engine as raw pointers and
 * stops at the first failure, leaving its text in error_; window_ may then still be null, so
 * frame() and stats() need an empty error_. The destructor unhooks the engine before the objects
 * it points to are freed.
 */
#include "game_frames.hpp"

#include <stdlib.h>

#include <cstdio>

#include "art/game_art.hpp"
#include "platform/ads/ad_overlay.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/replay.hpp"
#include "platform/ui/ui_renderer.hpp"
#include "scenes/build_list.hpp"
#include "scenes/practice_prefabs.hpp"
#include "sdl_draw_calls.hpp"
#include "sound/interface_sounds.hpp"

namespace bench {

namespace {

// Plays the level's proof run to its end, headless: it is the best run, and
// its ghost is kept in the data folder.
std::string keepProofRunGhost(int level) {
    engine::Engine& e = engine::Engine::reset();
    velmora::registerGameScenes(e.scenes());
    engine::ParsedReplay loaded = engine::Replay::load(proofRunPath(level).string());
    if (!loaded.replay) {
        return loaded.error;
    }
    // Read before the replay is moved into the player.
    const std::int64_t frames = loaded.replay->frameCount();
    engine::ReplayPlayer player(std::move(*loaded.replay));
    e.setInputSource(&player);
    e.scenes().openNow(level);
    // The 150 extra frames, 2.5 s at 1/60 s each, run on after the last recorded input.
    e.runHeadlessFrames(static_cast<int>(frames) + 150);
    e.scenes().closeActive();
    // The player is a local, so the engine must drop its pointer before this returns.
    e.setInputSource(nullptr);
    return {};
}

}  // namespace

GameFrames::GameFrames(int level, Input input, bool ghost) : level_(level) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // As peer-bench runs the game: SDL's software renderer.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    velmora::registerGameArt();
    velmora::installInterfaceSounds();
    // Levels start at 1; the menu (0) and the first screen (-1) have no ghost to keep.
    if (ghost && level > kMenu) {
        error_ = keepProofRunGhost(level);
        if (!error_.empty()) {
            return;
        }
    }
    engine::Window::OpenResult opened = engine::Window::open(engine::Window::Settings{});
    if (opened.window == nullptr) {
        error_ = opened.error;
        return;
    }
    window_ = std::move(opened.window);
    renderer_ = std::make_unique<engine::SceneRenderer>(window_->painter());
    // As the game's window draws: the interface, then the house ad over it.
    renderer_->addOverlay([](engine::Painter& p, engine::Scene& s) { engine::drawUi(p, s); });
    renderer_->addOverlay([](engine::Painter& p, engine::Scene&) {
        engine::AdOverlay::update();
        engine::AdOverlay::draw(p);
    });
    // The reset comes after the ghost's run, so the measured scene starts on a fresh engine, whose
    // scenes have to be registered again.
    engine::Engine& e = engine::Engine::reset();
    velmora::registerGameScenes(e.scenes());
    e.setRenderer(renderer_.get());
    if (level == kMenu) {
        e.scenes().openNow(e.scenes().buildIndexOf("Menu"));
        return;
    }
    if (level == kFirstScreen) {
        e.scenes().openNow(velmora::kConsentSceneIndex);
        return;
    }
    if (input == Input::Keyboard) {
        keyboard_ = std::make_unique<engine::SdlInput>();
        if (!keyboard_->ok()) {
            error_ = keyboard_->error();
            return;
        }
        e.setInputSource(keyboard_.get());
        e.scenes().openNow(level);
        return;
    }
    engine::ParsedReplay loaded = engine::Replay::load(proofRunPath(level).string());
    if (!loaded.replay) {
        error_ = loaded.error;
        return;
    }
    replay_ = std::make_unique<engine::ReplayPlayer>(std::move(*loaded.replay));
    e.setInputSource(replay_.get());
    e.scenes().openNow(level);
}

GameFrames::~GameFrames() {
    engine::Engine& e = engine::Engine::instance();
    e.setRenderer(nullptr);
    e.setInputSource(nullptr);
    e.scenes().closeActive();
    // The renderer was built on the window's painter, so it goes before the window. saves_ is
    // declared first and therefore destroyed last, after the scene has closed.
    renderer_.reset();
    keyboard_.reset();
    window_.reset();
}

void GameFrames::restart() {
    engine::Engine::instance().scenes().openNow(level_);
}

engine::SpriteRenderer* GameFrames::ghostSprite() const {
    engine::Scene* scene = engine::Engine::instance().scenes().activeScene();
    engine::GameObject* runner = scene != nullptr ? scene->find(velmora::kGhostRunner) : nullptr;
    // A missing scene, runner or figure carries null through to the result.
    engine::GameObject* figure =
        runner != nullptr ? runner->findChild(velmora::kGhostFigure) : nullptr;
    return figure != nullptr ? figure->getComponent<engine::SpriteRenderer>() : nullptr;
}

void GameFrames::frame() {
    // SdlDrawCalls keeps a running total, so one frame's count is the difference across it,
    // present included.
    const std::int64_t callsBefore = SdlDrawCalls::total();
    window_->beginFrame();
    engine::Engine::instance().frame(engine::Engine::kHeadlessFrameTime);
    window_->present();
    sdlDrawCalls_ = SdlDrawCalls::total() - callsBefore;
}

}  // namespace bench
