#include "app/game_app.hpp"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app_icon.hpp"
#include "app/app_quit.hpp"
#include "app/dynamic_resolution.hpp"
#include "app/frame_pacer.hpp"
#include "app/fullscreen_switch.hpp"
#include "app/headless_frame.hpp"
#include "app/main_loop.hpp"
#include "app/run_outcome.hpp"
#include "app/save_notice.hpp"
#include "app/test_leak.hpp"
#include "art/game_art.hpp"
#include "core/control_words.hpp"
#include "core/game_settings.hpp"
#include "core/options.hpp"
#include "menus/arrow_detect.hpp"
#include "menus/options_panel.hpp"
#include "platform/ads/ad_overlay.hpp"
#include "platform/ads/house_ads.hpp"
#include "platform/android/desktop_java_runtime.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/input/sdl_input.hpp"
#include "platform/os/app_identity.hpp"
#include "platform/os/os.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/scene_renderer.hpp"
#include "platform/render/window.hpp"
#include "platform/storage/data_folder_lock.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"
#include "platform/storage/write_failures.hpp"
#include "platform/ui/ui_renderer.hpp"
#include "platform/ui/ui_tree.hpp"
#include "scenes/build_list.hpp"
#include "sound/interface_sounds.hpp"

namespace velmora {

namespace {

constexpr int kDefaultFramesPerSecond = 60;
// A fingertip covers about 44 points of a screen (CSS pixels in a browser).
constexpr float kFingertipPoints = 44.0f;

void printError(const std::string& message) {
    std::fprintf(stderr, "velmora: %s\n", message.c_str());
}

// The window's close button, the game's own quit (the menu) or Ctrl+C.
bool quitAsked() {
    return AppQuit::requested() || engine::Os::quitRequested() ||
           engine::Input::frame().quitRequested;
}

// VELMORA_VERBOSE=1 does what --verbose does.
bool verboseAsked() {
    const char* value = std::getenv(engine::AppIdentity::environmentVariable("VERBOSE").c_str());
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

// The interface, then the house ad over everything. The ad reads its keys
// here, once a frame, after the frame's updates.
void addOverlays(engine::SceneRenderer& renderer) {
    renderer.addOverlay([](engine::Painter& p, engine::Scene& scene) { engine::drawUi(p, scene); });
    renderer.addOverlay([](engine::Painter& p, engine::Scene&) {
        engine::AdOverlay::update();
        engine::AdOverlay::draw(p);
    });
    renderer.addOverlay([](engine::Painter& p, engine::Scene&) {
        SaveNotice::update();
        SaveNotice::draw(p);
    });
}

// "progress not saved: disk full (cannot write .../score.jv: No space left on device)",
// for the first failed write; empty when every write was made.
std::string notSavedLine() {
    std::optional<engine::WriteFailures::Failure> first = engine::WriteFailures::first();
    if (!first) {
        return {};
    }
    return "progress not saved: " + first->reason + " (" + first->message + ")";
}

}  // namespace

int GameApp::framesPerSecond() {
    int fps = engine::Time::targetFrameRate();
    return fps > 0 ? fps : kDefaultFramesPerSecond;
}

namespace {
// A headless replay plays on saves of its own: its result must not depend on
// the player's upgrades, and replaying a winning run must not add its
// candies to the player's balance. Removed when the run ends.
class ScratchDataDir {
  public:
    explicit ScratchDataDir(bool wanted) {
        if (!wanted) {
            return;
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-replay-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            engine::Storage::setDataDirectory(path_.string());
        }
    }
    ~ScratchDataDir() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

  private:
    std::filesystem::path path_;
};
}  // namespace

int GameApp::run() {
    applyGameIdentity();
    if (options_.verbose || verboseAsked()) {
        engine::Log::setStderrLevel(engine::LogLevel::Debug);
    }
    if (std::string problem = namedFilesProblem(); !problem.empty()) {
        printError(problem);
        return kBadArguments;
    }
    const bool ownSaves = options_.headless && !options_.replay.empty() &&
                          options_.dataDir.empty() &&
                          std::getenv(engine::Storage::dataDirectoryVariable().c_str()) == nullptr;
    ScratchDataDir scratch(ownSaves);
    applyProcessSettings();
    if (std::string error = replay_.load(); !error.empty()) {
        printError(error);
        return kBadReplay;
    }
    if (!options_.icon.empty()) {
        return writeIcon();
    }
    takeDataFolder();
    if (!options_.screenshot.empty()) {
        return runScreenshot();
    }
    if (options_.headless) {
        return runHeadless();
    }
    return runWindowed();
}

void GameApp::applyGameIdentity() {
    engine::AppIdentity::setName(GameSettings::kAppName);
    engine::AdOverlay::setCard(
        {.title = GameSettings::kHouseAdTitle,
         .message = GameSettings::kHouseAdMessage,
         .pictureArt = GameSettings::kHouseAdPicture,
         .closeHint = [] { return ControlWords::closeAd(ControlWords::inUse()); }});
    engine::HouseAds::setLoadDelay(GameSettings::kHouseAdLoadDelaySeconds);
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
    installInterfaceSounds();
}

std::string GameApp::namedFilesProblem() const {
    for (const std::string* path : {&options_.record, &options_.screenshot, &options_.icon}) {
        if (path->empty()) {
            continue;
        }
        if (std::string problem = engine::Storage::namedFileProblem(*path); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

void GameApp::takeDataFolder() {
    const std::string folder = engine::Storage::dataDirectory();
    if (const std::string missing = engine::Storage::missingFolderReason(); !missing.empty()) {
        // The storage has said why; counted here, so that the end says it too.
        engine::WriteFailures::recordRefused(
            folder, missing, "neither XDG_DATA_HOME nor HOME names a folder to save in");
        SaveNotice::show("No folder to save in: progress will not be saved");
        return;
    }
    std::string line;
    switch (engine::DataFolderLock::take(folder)) {
        case engine::DataFolderLock::Result::Owned:
            return;
        case engine::DataFolderLock::Result::HeldElsewhere:
            line = "another copy of the game is using " + folder + "; this one runs without saving";
            SaveNotice::show("Another copy of the game is running: progress will not be saved");
            break;
        case engine::DataFolderLock::Result::Unavailable:
            // Without the lock no copy could tell another writes here too.
            line = "cannot lock the data folder (" + engine::DataFolderLock::problem() +
                   "); this copy runs without saving";
            SaveNotice::show("Saves cannot be locked: progress will not be saved");
            break;
    }
    printError(line);
    engine::Log::keep(engine::LogLevel::Warning, line);
}

int GameApp::unlessUnsaved(int code) const {
    const std::string line = notSavedLine();
    if (line.empty()) {
        return code;
    }
    printError(line);
    engine::Log::keep(engine::LogLevel::Error, line);
    return kNotSaved;
}

engine::Engine& GameApp::startEngine(engine::FrameRenderer& renderer, engine::InputSource* live,
                                     engine::InputDevice firstDevice) {
    engine::Engine& e = engine::Engine::reset();
    engine::Input::mutableFrame().lastDevice = firstDevice;
    engine::Os::clearQuitRequest();
    registerGameScenes(e.scenes());
    e.setRenderer(&renderer);
    int start = replay_.startScene(kConsentSceneIndex);
    e.setInputSource(replay_.inputSource(live, start));
    e.scenes().openNow(start);
    engine::Log::info("started in scene \"" + e.scenes().nameOf(start) + "\"");
    // From the first frame on, a quit signal ends the game in order (closeGame);
    // before it there is no run to finish, and the signal ends the program at once.
    AppQuit::installSignalHandlers();
    return e;
}

void GameApp::closeGame(engine::Engine& e) {
    e.announceQuit();
    e.scenes().closeActive();
    e.setInputSource(nullptr);
}

bool GameApp::enoughFrames(long long frames) const {
    return options_.frames.has_value() && frames >= *options_.frames;
}

bool GameApp::saveRecording() {
    if (std::string error = replay_.save(); !error.empty()) {
        printError(error);
        return false;
    }
    return true;
}

bool GameApp::saveRecordingOnceTheRunEnds(const RunOutcome& outcome) {
    if (!replay_.recording() || recordedAtRunEnd_ || !outcome.ended()) {
        return true;
    }
    recordedAtRunEnd_ = true;
    return saveRecording();
}

int GameApp::runHeadless() {
    engine::AudioDevice::useNull();
    // Nothing is drawn: a headless frame is the game's logic alone.
    HeadlessFrame frame;
    engine::Engine& e = startEngine(frame, nullptr);
    RunOutcome outcome;
    const double frameTime = replay_.frameTime();
    long long frames = 0;
    bool recorded = true;
    while (!enoughFrames(frames)) {
        e.frame(frameTime);
        ++frames;
        recorded = saveRecordingOnceTheRunEnds(outcome) && recorded;
        if (quitAsked() || (replay_.replaying() && outcome.over(replay_.replayFrames()))) {
            break;
        }
    }
    // Read before the scene goes: an unfinished run reports where it stands.
    const std::string result = outcome.line();
    const std::optional<std::string> builtInCourse = outcome.builtInCourse();
    closeGame(e);
    engine::Log::info("headless run ended after " + std::to_string(frames) + " frames");
    const std::string notSaved = notSavedLine();
    recorded = saveRecording() && recorded;
    if (replay_.replaying()) {
        std::printf("%s\n", result.c_str());
        if (!notSaved.empty()) {
            std::printf("%s\n", notSaved.c_str());
        }
        std::fflush(stdout);
    }
    if (replay_.replaying() && builtInCourse) {
        printError(options_.replay + ": the level played the course laid out in code (" +
                   *builtInCourse + "), not the map the replay was recorded on, so its result " +
                   "cannot be judged");
        return kBadReplay;
    }
    if (!recorded) {
        return kFailure;
    }
    if (!notSaved.empty()) {
        // A replay has said it on stdout, after its result.
        if (!replay_.replaying()) {
            printError(notSaved);
        }
        engine::Log::keep(engine::LogLevel::Error, notSaved);
        return kNotSaved;
    }
    if (replay_.replaying() && outcome.result() != RunOutcome::Result::Won) {
        return kRunNotWon;
    }
    return 0;
}

int GameApp::writeIcon() {
    std::string error;
    if (!AppIcon::write(options_.iconSize, options_.icon, error)) {
        printError(error);
        return kFailure;
    }
    std::printf("wrote the %dx%d icon to %s\n", options_.iconSize, options_.iconSize,
                options_.icon.c_str());
    return 0;
}

int GameApp::runScreenshot() {
    engine::AudioDevice::useNull();
    auto made = engine::OffscreenCanvas::create();
    if (made.canvas == nullptr) {
        printError(made.error);
        return kFailure;
    }
    engine::SceneRenderer renderer(made.canvas->painter());
    addOverlays(renderer);
    engine::Engine& e = startEngine(renderer, nullptr);
    int frames = options_.frames.value_or(1);
    // Every frame is drawn, so effects that build up over frames (trails) look as they would.
    for (int i = 0; i < frames && !AppQuit::requested(); ++i) {
        e.frame(replay_.frameTime());
    }
    std::string error;
    bool saved = made.canvas->savePng(options_.screenshot, error);
    closeGame(e);
    if (!saveRecording()) {
        return kFailure;
    }
    if (!saved) {
        printError(error);
        return kFailure;
    }
    std::printf("wrote frame %d to %s\n", frames, options_.screenshot.c_str());
    return unlessUnsaved(0);
}

// What a windowed run keeps between frames. It lives on the heap: in a
// browser the frames come after main() has returned.
struct GameApp::Windowed {
    std::unique_ptr<engine::Window> window;
    engine::SdlInput input;
    std::unique_ptr<engine::SceneRenderer> renderer;
    engine::Engine* engine = nullptr;
    // While a replay plays, the window's own events (close, fullscreen keys)
    // are still read from the keyboard's source, into a frame the game never sees.
    engine::InputFrame windowEvents;
    std::unique_ptr<FullscreenSwitch> fullscreen;
    FramePacer pacer;
    // In a browser: the pixels drawn, kept to what the device can fill at 60 fps.
    std::optional<DynamicResolution> resolution;
    const engine::Scene* resolvedScene = nullptr;  // the scene it last measured
    int fixedRate = 0;
    long long frames = 0;
    // How the first run went, for saving a recording when it ends.
    std::unique_ptr<RunOutcome> outcome;
    TestLeak leak;
};

GameApp::GameApp(AppOptions options) : options_(std::move(options)), replay_(options_) {}

GameApp::~GameApp() = default;

int GameApp::runWindowed() {
    Options saved = Options::load();
    engine::Window::Settings settings;
    settings.fullscreen = options_.fullscreen.value_or(saved.fullscreen);
    settings.title = GameSettings::kWindowTitle;
    engine::Window::OpenResult opened = engine::Window::open(settings);
    if (opened.window == nullptr) {
        if (opened.noDisplay) {
            std::printf("velmora: %s.\nStart it with --headless to run without a window.\n\n%s",
                        opened.error.c_str(), CommandLine::helpText().c_str());
            return 0;
        }
        printError(opened.error);
        return kFailure;
    }
    windowed_ = std::make_unique<Windowed>();
    Windowed& w = *windowed_;
    w.window = std::move(opened.window);
    if (!w.input.ok()) {
        printError(w.input.error());
        return kFailure;
    }
    engine::Window& window = *w.window;
    // A page the player asks for opens in the browser; only here, with a window.
    engine::Os::allowBrowser(true);
    w.input.setPointerMapping([&window](engine::Vec2 p) { return window.windowToCanvas(p); });
    w.input.setWindowSize([&window] { return window.size(); });
    if (!engine::AudioDevice::useMixer()) {
        engine::Log::warning("no sound device: playing silently");
    }
    OptionsPanel::apply(saved);

    w.renderer = std::make_unique<engine::SceneRenderer>(window.painter());
    addOverlays(*w.renderer);
    // A replay takes the keyboard's place until its inputs run out, and then
    // the player takes over.
    // The screens are laid out for a finger from the first, on a touch screen.
    followFingertip(w.input.lastDevice());
    w.engine = &startEngine(*w.renderer, &w.input, w.input.lastDevice());
    w.outcome = std::make_unique<RunOutcome>();
    w.fullscreen = std::make_unique<FullscreenSwitch>(
        FullscreenSwitch::Window{[&window] { return window.fullscreen(); },
                                 [&window](bool on) { window.setFullscreen(on); }});
    w.fixedRate = static_cast<int>(std::lround(1.0 / replay_.frameTime()));
    return MainLoop::run({[this] { return windowedFrame(); },
                          [this] {
                              windowed_->pacer.waitForNextFrame(
                                  replay_.fixedFrames() ? windowed_->fixedRate : framesPerSecond());
                          },
                          [this] { return endWindowed(); },
                          [this] {
                              // The desktop's focus-loss rule, applied in a frame of its own.
                              windowed_->input.pushFocusLost();
                              windowedFrame();
                          },
                          [this] { windowed_->input.releaseTouches(); }, [this] { leavePage(); }});
}

void GameApp::followFingertip(engine::InputDevice device) {
    const float room =
        device == engine::InputDevice::Touch
            ? kFingertipPoints / std::max(0.01f, windowed_->window->canvasPixelInPoints())
            : 0.0f;
    engine::UiTree::setLeastHitSize({room, room});
}

void GameApp::followResolution(double realDelta) {
    Windowed& w = *windowed_;
    if (!w.window->resolutionLimitable()) {
        return;
    }
    const int screen = w.window->screenResolution();
    if (!w.resolution) {
        w.resolution.emplace(screen);
    }
    const int before = w.resolution->height();
    w.resolution->setScreenHeight(screen);
    if (const engine::Scene* scene = &engine::Scenes::active(); scene != w.resolvedScene) {
        w.resolvedScene = scene;
        w.resolution->sceneOpened();
    }
    if (w.resolution->frame(realDelta) || w.resolution->height() != before) {
        engine::Log::info("drawing the game " + std::to_string(w.resolution->height()) +
                          " pixels tall (the screen's own: " + std::to_string(screen) + ")");
    }
    w.window->limitResolution(w.resolution->height());
}

bool GameApp::windowedFrame() {
    Windowed& w = *windowed_;
    if (enoughFrames(w.frames)) {
        return false;
    }
    w.window->beginFrame();
    const double realDelta = w.pacer.tick();
    followResolution(realDelta);
    followFingertip(engine::Input::frame().lastDevice);
    w.engine->frame(replay_.fixedFrames() ? replay_.frameTime() : realDelta);
    // Drawn, then shown on the frames' even beat.
    w.window->painter().flush();
    w.pacer.waitToPresent(replay_.fixedFrames() ? w.fixedRate : framesPerSecond());
    w.window->present();
    ++w.frames;
    w.leak.afterFrame();
    saveRecordingOnceTheRunEnds(*w.outcome);
    if (replay_.replaying() && !replay_.handedOver()) {
        w.windowEvents.clearEdges();
        w.input.poll(w.windowEvents);
    }
    w.fullscreen->afterFrame(w.input.takeFullscreenToggles());
    return !quitAsked() && !w.windowEvents.quitRequested;
}

void GameApp::leavePage() {
    // No frame comes after this one for sure: the run finishes what it has
    // earned now, and if the page comes back it simply goes on.
    windowed_->engine->announceQuit();
    saveRecording();
}

int GameApp::endWindowed() {
    engine::Log::info("the window closes after " + std::to_string(windowed_->frames) + " frames");
    closeGame(*windowed_->engine);
    engine::AudioDevice::shutdown();
    const int unsaved = unlessUnsaved(0);
    const int code = saveRecording() ? unsaved : kFailure;
    windowed_.reset();
    return code;
}

}  // namespace velmora
