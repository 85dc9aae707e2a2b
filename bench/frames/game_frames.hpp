// One of the game's scenes running as it does in the window, drawn every
// frame into a 1280x720 picture by SDL's software renderer: the main menu,
// or a level played by its stored proof run. On saves of its own, silent.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "bench_saves.hpp"
#include "platform/input/replay_player.hpp"
#include "platform/render/frame_stats.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/scene_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace bench {

class GameFrames {
  public:
    static constexpr int kMenu = 0;

    // `level` 1 to 20, or kMenu. With `ghost`, the level's proof run is
    // played once first, unseen, so that its ghost runs beside the measured
    // run. Check error() before playing.
    explicit GameFrames(int level, bool ghost = false);
    ~GameFrames();
    GameFrames(const GameFrames&) = delete;
    GameFrames& operator=(const GameFrames&) = delete;

    const std::string& error() const { return error_; }
    // One frame of 1/60 s, drawn.
    void frame();
    const engine::FrameStats& stats() const { return canvas_->frameStats(); }
    // The sprite of the best run's ghost, when the level has one.
    engine::SpriteRenderer* ghostSprite() const;

  private:
    BenchSaves saves_;
    std::string error_;
    std::unique_ptr<engine::OffscreenCanvas> canvas_;
    std::unique_ptr<engine::SceneRenderer> renderer_;
    std::unique_ptr<engine::ReplayPlayer> replay_;
};

}  // namespace bench
