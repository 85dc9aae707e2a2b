// Runs the game the way the command line asks: in a window on the desktop,
// headless on a virtual clock, or for one screenshot from the offscreen
// software renderer. Returns the process's exit code.
#pragma once

#include "app/command_line.hpp"

namespace engine {
class Engine;
class Painter;
class SceneRenderer;
}  // namespace engine

namespace velmora {

class GameApp {
  public:
    explicit GameApp(AppOptions options) : options_(std::move(options)) {}

    int run();

    // The frame rate the desktop loop keeps: the game's target, 60 when it set none.
    static int framesPerSecond();

  private:
    void applyProcessSettings();
    engine::Engine& startEngine(engine::SceneRenderer& renderer);
    int runHeadless();
    int runScreenshot();
    int runWindowed();
    bool enoughFrames(long long frames) const;

    AppOptions options_;
};

}  // namespace velmora
