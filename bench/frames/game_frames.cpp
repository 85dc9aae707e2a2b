#include "game_frames.hpp"

#include <stdlib.h>

#include <cstdio>

#include "art/game_art.hpp"
#include "platform/ads/ad_overlay.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/replay.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"
#include "platform/ui/ui_renderer.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/build_list.hpp"
#include "scenes/reset_all.hpp"
#include "sdl_draw_calls.hpp"
#include "sound/interface_sounds.hpp"

namespace bench {

namespace {

std::filesystem::path proofRun(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.replay", level);
    return velmora::assetsDir() / "replays" / name;
}

}  // namespace

GameFrames::GameFrames(int level, Input input) : level_(level) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // As peer-bench runs the game: SDL's software renderer.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    velmora::resetAll();
    // The game's notes would come between the report's lines.
    engine::Log::setLevel(engine::LogLevel::Warning);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) {
        dataDir_ = pattern;
        engine::Storage::setDataDirectory(dataDir_.string());
    }
    engine::AudioDevice::useNull();
    velmora::registerGameArt();
    velmora::installInterfaceSounds();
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
    engine::ParsedReplay loaded = engine::Replay::load(proofRun(level).string());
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
    keyboard_.reset();
    window_.reset();
    velmora::resetAll();
    if (!dataDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

void GameFrames::restart() {
    engine::Engine::instance().scenes().openNow(level_);
}

void GameFrames::frame() {
    const std::int64_t callsBefore = SdlDrawCalls::total();
    window_->beginFrame();
    engine::Engine::instance().frame(engine::Engine::kHeadlessFrameTime);
    window_->present();
    sdlDrawCalls_ = SdlDrawCalls::total() - callsBefore;
}

}  // namespace bench
