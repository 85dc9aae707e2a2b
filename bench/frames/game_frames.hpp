// One of the game's scenes running as it does in the window, drawn every
// frame into a 1280x720 picture by SDL's software renderer: the main menu,
// or a level played by its stored proof run. On saves of its own, silent.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/input/replay_player.hpp"
#include "platform/render/frame_stats.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/scene_renderer.hpp"

namespace bench {

class GameFrames {
  public:
    static constexpr int kMenu = 0;

    // `level` 1 to 20, or kMenu. Check error() before playing.
    explicit GameFrames(int level);
    ~GameFrames();
    GameFrames(const GameFrames&) = delete;
    GameFrames& operator=(const GameFrames&) = delete;

    const std::string& error() const { return error_; }
    // One frame of 1/60 s, drawn.
    void frame();
    const engine::FrameStats& stats() const { return canvas_->frameStats(); }

  private:
    std::string error_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::OffscreenCanvas> canvas_;
    std::unique_ptr<engine::SceneRenderer> renderer_;
    std::unique_ptr<engine::ReplayPlayer> replay_;
};

}  // namespace bench
