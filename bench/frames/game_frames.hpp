// One of the game's scenes running as it does in the window, drawn every
// frame by SDL's software renderer into the game's own 1280x720 window: the
// main menu, or a level played by its stored proof run. The window is on
// SDL's dummy video driver unless SDL_VIDEODRIVER names another, and its
// pixels are those of a desktop window (no alpha channel), so laying
// pictures down costs what it costs on a desktop. On saves of its own, silent.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "bench_saves.hpp"
#include "platform/input/replay_player.hpp"
#include "platform/input/sdl_input.hpp"
#include "platform/render/frame_stats.hpp"
#include "platform/render/scene_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/window.hpp"

namespace bench {

class GameFrames {
  public:
    static constexpr int kMenu = 0;
    // The game's first screen (the question about ads), where it idles until answered.
    static constexpr int kFirstScreen = -1;

    // Where the game's inputs come from: a level's proof run, or the
    // keyboard as the game reads it in its window (events pushed into SDL).
    enum class Input { ProofRun, Keyboard };

    // `level` 1 to 20, kMenu or kFirstScreen. With `ghost`, the level's proof
    // run is played once first, unseen, so that its ghost runs beside the
    // measured run. Check error() before playing.
    explicit GameFrames(int level, Input input = Input::ProofRun, bool ghost = false);
    ~GameFrames();
    GameFrames(const GameFrames&) = delete;
    GameFrames& operator=(const GameFrames&) = delete;

    const std::string& error() const { return error_; }
    // One frame of 1/60 s, drawn and presented.
    void frame();
    // Opens the level anew (as a retry does).
    void restart();
    const engine::FrameStats& stats() const { return window_->frameStats(); }
    // Calls into SDL's drawing functions in the last frame, counted at SDL's door.
    std::int64_t sdlDrawCalls() const { return sdlDrawCalls_; }
    // The sprite of the best run's ghost, when the level has one.
    engine::SpriteRenderer* ghostSprite() const;

  private:
    BenchSaves saves_;
    std::string error_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::SceneRenderer> renderer_;
    std::unique_ptr<engine::ReplayPlayer> replay_;
    std::unique_ptr<engine::SdlInput> keyboard_;
    std::int64_t sdlDrawCalls_ = 0;
    int level_ = 0;
};

}  // namespace bench
