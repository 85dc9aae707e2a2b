// Runs the game the way the command line asks: in a window on the desktop,
// headless on a virtual clock, or for one screenshot from the offscreen
// software renderer. Returns the process's exit code: 0, or for a headless
// replay 0 when the run was won and 3 when it was lost or did not finish
// (kRunNotWon); 1 for a failure; 2 for a replay that cannot be played or
// cannot be judged, because its level played the course laid out in code
// (kBadReplay); 4 when the game ran but progress could not be saved
// (kNotSaved), whatever the run's result, which the result line still gives.
//
// The app takes the data folder (DataFolderLock) before anything is saved; a
// second copy of the game on the same folder says so in one line and plays
// on without saving.
//
// In a browser a windowed run goes on after run() has handed the frames to
// the page, so the app must live on the heap.
#pragma once

#include <memory>

#include "app/command_line.hpp"
#include "app/replay_session.hpp"
#include "app/run_outcome.hpp"
#include "platform/input/input.hpp"

namespace engine {
class Engine;
class FrameRenderer;
class InputSource;
}  // namespace engine

namespace velmora {

class GameApp {
  public:
    static constexpr int kFailure = 1;
    static constexpr int kBadArguments = 2;
    static constexpr int kBadReplay = 2;
    static constexpr int kRunNotWon = 3;
    static constexpr int kNotSaved = 4;

    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    int run();

    // The frame rate the desktop loop keeps: the game's target, 60 when it set none.
    static int framesPerSecond();

  private:
    // The game's name, its house ad and the ad's loading time, before anything
    // reads them.
    void applyGameIdentity();
    void applyProcessSettings();
    // Takes the data folder for this copy of the game, or says in one line
    // why this copy saves nothing (another copy has it, it cannot be locked,
    // there is none).
    void takeDataFolder();
    // Why a file the command line names (--record, --screenshot, --icon)
    // could not be written as it stands, before any run is played; empty
    // when every one could.
    std::string namedFilesProblem() const;
    // kNotSaved when a save failed since the start (the reason on stderr and
    // in the log), else `code`.
    int unlessUnsaved(int code) const;
    // `live` is the player's input source (null headless); a replay takes its place.
    // `firstDevice` is what the scenes built before the first frame take as
    // the control in use (a touch screen is known before its first touch).
    engine::Engine& startEngine(engine::FrameRenderer& renderer, engine::InputSource* live,
                                engine::InputDevice firstDevice = engine::InputDevice::Keys);
    // The game ends, asked to or at its last frame: the run finishes what it
    // has earned (a win's candies not yet added), then its scene goes.
    static void closeGame(engine::Engine& e);
    int runHeadless();
    int runScreenshot();
    int writeIcon();
    int runWindowed();
    // A browser page draws as many pixels as it can fill at full speed.
    void followResolution(double realDelta);
    // On a touch screen every button answers over at least a fingertip.
    void followFingertip(engine::InputDevice device);
    // One frame of the windowed run; false once it is over.
    bool windowedFrame();
    int endWindowed();
    // The browser's page is going away.
    void leavePage();
    bool enoughFrames(long long frames) const;
    // Saves the recording, if any; false (with the error shown) when it failed.
    bool saveRecording();
    // Saves the recording once, as soon as the first run is won or lost (it
    // is saved again at the end); false when that failed.
    bool saveRecordingOnceTheRunEnds(const RunOutcome& outcome);

    AppOptions options_;
    ReplaySession replay_;
    bool recordedAtRunEnd_ = false;
    struct Windowed;
    std::unique_ptr<Windowed> windowed_;
};

}  // namespace velmora
