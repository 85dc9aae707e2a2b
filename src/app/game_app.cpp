#include "app/game_app.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_quit.hpp"
#include "app/frame_pacer.hpp"
#include "platform/android/desktop_java_runtime.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/input/sdl_input.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/scene_renderer.hpp"
#include "platform/render/window.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"
#include "scenes/build_list.hpp"

#if __has_include("scenes/art/game_art.hpp")
#include "scenes/art/game_art.hpp"
#define VELMORA_HAS_GAME_ART 1
#endif

namespace velmora {

namespace {

constexpr int kDefaultFramesPerSecond = 60;

void printError(const std::string& message) {
    std::fprintf(stderr, "velmora: %s\n", message.c_str());
}

bool quitAsked() {
    return AppQuit::requested() || engine::Input::frame().quitRequested;
}

}  // namespace

int GameApp::framesPerSecond() {
    int fps = engine::Time::targetFrameRate();
    return fps > 0 ? fps : kDefaultFramesPerSecond;
}

int GameApp::run() {
    AppQuit::installSignalHandlers();
    applyProcessSettings();
    if (!options_.screenshot.empty()) {
        return runScreenshot();
    }
    if (options_.headless) {
        return runHeadless();
    }
    return runWindowed();
}

void GameApp::applyProcessSettings() {
    if (!options_.dataDir.empty()) {
        engine::Storage::setDataDirectory(options_.dataDir);
    }
    engine::Storage::startLogFile();
    if (options_.tv) {
        engine::DesktopJavaRuntime::setTelevisionMode(true);
    }
#ifdef VELMORA_HAS_GAME_ART
    registerGameArt();
#endif
}

engine::Engine& GameApp::startEngine(engine::SceneRenderer& renderer) {
    engine::Engine& e = engine::Engine::reset();
    registerGameScenes(e.scenes());
    e.setRenderer(&renderer);
    int start = options_.level.value_or(kConsentSceneIndex);
    e.scenes().openNow(start);
    engine::Log::info("started in scene \"" + e.scenes().nameOf(start) + "\"");
    return e;
}

bool GameApp::enoughFrames(long long frames) const {
    return options_.frames.has_value() && frames >= *options_.frames;
}

int GameApp::runHeadless() {
    engine::AudioDevice::useNull();
    engine::NullPainter painter;
    engine::SceneRenderer renderer(painter);
    engine::Engine& e = startEngine(renderer);
    long long frames = 0;
    while (!enoughFrames(frames) && !quitAsked()) {
        e.runHeadlessFrames(1);
        ++frames;
    }
    e.scenes().closeActive();
    engine::Log::info("headless run ended after " + std::to_string(frames) + " frames");
    return 0;
}

int GameApp::runScreenshot() {
    engine::AudioDevice::useNull();
    auto made = engine::OffscreenCanvas::create();
    if (made.canvas == nullptr) {
        printError(made.error);
        return 1;
    }
    engine::SceneRenderer renderer(made.canvas->painter());
    engine::Engine& e = startEngine(renderer);
    int frames = options_.frames.value_or(1);
    // Every frame is drawn, so effects that build up over frames (trails) look as they would.
    for (int i = 0; i < frames && !AppQuit::requested(); ++i) {
        e.runHeadlessFrames(1);
    }
    std::string error;
    bool saved = made.canvas->savePng(options_.screenshot, error);
    e.scenes().closeActive();
    if (!saved) {
        printError(error);
        return 1;
    }
    std::printf("wrote frame %d to %s\n", frames, options_.screenshot.c_str());
    return 0;
}

int GameApp::runWindowed() {
    engine::Window::Settings settings;
    settings.fullscreen = options_.fullscreen.value_or(false);
    engine::Window::OpenResult opened = engine::Window::open(settings);
    if (opened.window == nullptr) {
        if (opened.noDisplay) {
            std::printf("velmora: %s.\nStart it with --headless to run without a window.\n\n%s",
                        opened.error.c_str(), CommandLine::helpText().c_str());
            return 0;
        }
        printError(opened.error);
        return 1;
    }
    engine::Window& window = *opened.window;
    engine::SdlInput input;
    if (!input.ok()) {
        printError(input.error());
        return 1;
    }
    input.setPointerMapping([&window](engine::Vec2 p) { return window.windowToCanvas(p); });
    input.setWindowSize([&window] { return window.size(); });
    if (!engine::AudioDevice::useMixer()) {
        engine::Log::warning("no sound device: playing silently");
    }

    engine::SceneRenderer renderer(window.painter());
    engine::Engine& e = startEngine(renderer);
    e.setInputSource(&input);
    FramePacer pacer;
    long long frames = 0;
    while (!enoughFrames(frames)) {
        window.beginFrame();
        e.frame(pacer.tick());
        window.present();
        ++frames;
        if (input.takeFullscreenToggles() % 2 != 0) {
            window.toggleFullscreen();
        }
        if (quitAsked()) {
            break;
        }
        pacer.waitForNextFrame(framesPerSecond());
    }
    e.setInputSource(nullptr);
    e.scenes().closeActive();
    engine::AudioDevice::shutdown();
    return 0;
}

}  // namespace velmora
