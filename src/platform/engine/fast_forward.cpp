/*
 * Replays recorded frames through the ordinary Engine::frame() with the outputs muted. A scoped
 * guard saves the engine's renderer, source and tape along with the global sound and log settings,
 * and puts them back when the run ends. The running flag and the frame counter are process-wide
 * statics that other code can query meanwhile.
 */
#include "platform/engine/fast_forward.hpp"

#include <algorithm>

#include "platform/audio/audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input_tape.hpp"
#include "platform/storage/log.hpp"

namespace engine {

namespace {

bool& runningFlag() {
    static bool running = false;
    return running;
}

std::int64_t& begun() {
    static std::int64_t frames = 0;
    return frames;
}

// Everything the fast run switches off comes back, however it ends.
class Quiet {
  public:
    // The initializers read the old settings before the body overwrites them. The tape must be
    // detached because frame() would otherwise record the replayed frames again.
    explicit Quiet(Engine& engine)
        : engine_(engine),
          renderer_(engine.renderer()),
          source_(engine.inputSource()),
          tape_(engine.tape()),
          held_(AudioDevice::soundsHeld()),
          logLevel_(Log::level()) {
        engine.setRenderer(nullptr);
        engine.setTape(nullptr);
        AudioDevice::holdSounds(true);
        Log::setLevel(LogLevel::Off);
        runningFlag() = true;
    }
    ~Quiet() {
        runningFlag() = false;
        Log::setLevel(logLevel_);
        // Restores the saved state instead of false, so sounds already held before the run stay
        // held.
        AudioDevice::holdSounds(held_);
        engine_.setTape(tape_);
        engine_.setInputSource(source_);
        engine_.setRenderer(renderer_);
    }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

  private:
    Engine& engine_;
    FrameRenderer* renderer_;
    InputSource* source_;
    InputTape* tape_;
    bool held_;
    LogLevel logLevel_;
};

}  // namespace

void FastForward::run(Engine& engine, const InputTape& tape, std::int64_t frames) {
    // A negative count becomes 0 and runs nothing; 9 frames asked of a 5-frame tape become 5.
    frames = std::clamp<std::int64_t>(frames, 0, tape.frameCount());
    Quiet quiet(engine);
    InputTape::Player player(tape);
    engine.setInputSource(&player);
    for (std::int64_t i = 0; i < frames; ++i) {
        // Set before the frame runs, so code inside the first frame reads 1.
        begun() = i + 1;
        engine.frame(tape.frameTime(i));
    }
    begun() = 0;
}

bool FastForward::running() {
    return runningFlag();
}

std::int64_t FastForward::framesBegun() {
    return begun();
}

}  // namespace engine
