#include "game_frames.hpp"

#include <stdlib.h>

#include <cstdio>

#include "art/game_art.hpp"
#include "platform/ads/ad_overlay.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/replay.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"
#include "platform/ui/ui_renderer.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/build_list.hpp"
#include "scenes/practice_prefabs.hpp"
#include "scenes/reset_all.hpp"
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
    const std::int64_t frames = loaded.replay->frameCount();
    engine::ReplayPlayer player(std::move(*loaded.replay));
    e.setInputSource(&player);
    e.scenes().openNow(level);
    e.runHeadlessFrames(static_cast<int>(frames) + 150);
    e.scenes().closeActive();
    e.setInputSource(nullptr);
    return {};
}

}  // namespace

GameFrames::GameFrames(int level, bool ghost) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    velmora::registerGameArt();
    velmora::installInterfaceSounds();
    if (ghost && level != kMenu) {
        error_ = keepProofRunGhost(level);
        if (!error_.empty()) {
            return;
        }
    }
    auto made = engine::OffscreenCanvas::create();
    if (made.canvas == nullptr) {
        error_ = made.error;
        return;
    }
    canvas_ = std::move(made.canvas);
    renderer_ = std::make_unique<engine::SceneRenderer>(canvas_->painter());
    // As the game's window draws: the interface, then the house ad over it.
    renderer_->addOverlay([](engine::Painter& p, engine::Scene& s) { engine::drawUi(p, s); });
    renderer_->addOverlay([](engine::Painter& p, engine::Scene&) {
        engine::AdOverlay::update();
        engine::AdOverlay::draw(p);
    });
    engine::Engine& e = engine::Engine::reset();
    velmora::registerGameScenes(e.scenes());
    e.setRenderer(renderer_.get());
    if (level == kMenu) {
        e.scenes().openNow(e.scenes().buildIndexOf("Menu"));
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
    renderer_.reset();
    canvas_.reset();
}

engine::SpriteRenderer* GameFrames::ghostSprite() const {
    engine::Scene* scene = engine::Engine::instance().scenes().activeScene();
    engine::GameObject* runner = scene != nullptr ? scene->find(velmora::kGhostRunner) : nullptr;
    engine::GameObject* figure =
        runner != nullptr ? runner->findChild(velmora::kGhostFigure) : nullptr;
    return figure != nullptr ? figure->getComponent<engine::SpriteRenderer>() : nullptr;
}

void GameFrames::frame() {
    engine::Engine::instance().frame(engine::Engine::kHeadlessFrameTime);
    canvas_->flush();
}

}  // namespace bench
