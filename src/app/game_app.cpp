#include "app/game_app.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/app_quit.hpp"
#include "app/frame_pacer.hpp"
#include "core/options.hpp"
#include "menus/arrow_detect.hpp"
#include "menus/options_panel.hpp"
#include "platform/ads/ad_overlay.hpp"
#include "platform/android/desktop_java_runtime.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/input/sdl_input.hpp"
#include "platform/os/os.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/scene_renderer.hpp"
#include "platform/render/window.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"
#include "platform/ui/ui_renderer.hpp"
#include "scenes/art/game_art.hpp"
#include "scenes/build_list.hpp"

namespace velmora {

namespace {

constexpr int kDefaultFramesPerSecond = 60;

void printError(const std::string& message) {
    std::fprintf(stderr, "velmora: %s\n", message.c_str());
}

// The window's close button, the game's own quit (the menu) or Ctrl+C.
bool quitAsked() {
    return AppQuit::requested() || engine::Os::quitRequested() ||
           engine::Input::frame().quitRequested;
}

// The interface, then the house ad over everything. The ad reads its keys
// here, once a frame, after the frame's updates.
void addOverlays(engine::SceneRenderer& renderer) {
    renderer.addOverlay([](engine::Painter& p, engine::Scene& scene) { engine::drawUi(p, scene); });
    renderer.addOverlay([](engine::Painter& p, engine::Scene&) {
        engine::AdOverlay::update();
        engine::AdOverlay::draw(p);
    });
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
    // On a desktop the arrows and a controller's pad walk the menus as a
    // remote does on a television.
    ArrowDetect::SetDirectionNavigation(true);
    registerGameArt();
}

engine::Engine& GameApp::startEngine(engine::SceneRenderer& renderer) {
    engine::Engine& e = engine::Engine::reset();
    engine::Os::clearQuitRequest();
    registerGameScenes(e.scenes());
    addOverlays(renderer);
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
    while (!enoughFrames(frames)) {
        e.runHeadlessFrames(1);
        ++frames;
        if (quitAsked()) {
            break;
        }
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
    Options saved = Options::load();
    engine::Window::Settings settings;
    settings.fullscreen = options_.fullscreen.value_or(saved.fullscreen);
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
    OptionsPanel::apply(saved);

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
        if (std::optional<bool> wanted = engine::Os::takeFullscreenRequest()) {
            window.setFullscreen(*wanted);  // the options panel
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
