// What --replay and --record ask of one run of the app: the recorded inputs
// played in place of the keyboard, the run's inputs recorded and saved when
// it ends. While either is on, every frame advances the game by exactly the
// replay's frame time (1/60 s), in a window too, so a recorded run plays back
// headless to the same result.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/command_line.hpp"
#include "platform/input/replay.hpp"
#include "platform/input/replay_player.hpp"
#include "platform/input/replay_recorder.hpp"

namespace engine {
class InputSource;
class SceneManager;
}  // namespace engine

namespace velmora {

class ReplaySession {
  public:
    explicit ReplaySession(AppOptions options) : options_(std::move(options)) {}

    // Reads the replay, if one was asked for, and checks it fits the game and
    // --level; returns an error line, empty when all is well.
    std::string load();

    bool replaying() const { return replay_.has_value(); }
    bool recording() const { return !options_.record.empty(); }
    // Frames of a fixed length instead of the real time between them.
    bool fixedFrames() const { return replaying() || recording(); }
    double frameTime() const;
    std::int64_t replayFrames() const { return replaying() ? replay_->frameCount() : 0; }

    // The build index to start in: --level, else the replay's, else `fallback`.
    int startScene(int fallback) const;

    // The source the engine polls: the replay, or `live` (may be null) when
    // there is none; recorded when asked. With a replay and `live` both, the
    // player takes over with `live` once the recorded inputs run out (a
    // window); with no `live` (headless) the replay just ends. Valid while
    // the session lives.
    engine::InputSource* inputSource(engine::InputSource* live, int startScene);
    // The recorded inputs have run out and the player's own input is polled.
    bool handedOver() const;

    // Writes the recording, if one was asked for; returns an error line.
    std::string save() const;

  private:
    std::string checkLevel(const std::string& path, const engine::SceneManager& buildList) const;

    AppOptions options_;
    std::optional<engine::Replay> replay_;
    std::unique_ptr<engine::ReplayPlayer> player_;
    std::unique_ptr<engine::ReplayRecorder> recorder_;
};

}  // namespace velmora
