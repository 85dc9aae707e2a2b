// Brings the active scene through recorded frames at full speed, unseen and
// unheard: nothing is drawn, no sound effect is played (the music goes on),
// nothing is logged, nothing reaches the tape, and the input comes from the
// tape instead of the engine's source. The scene computes exactly what it
// computed when the frames were first played, as a headless replay does.
#pragma once

#include <cstdint>

namespace engine {

class Engine;
class InputTape;

class FastForward {
  public:
    // Runs the first `frames` frames of `tape` (at most as many as it holds),
    // each with its recorded real time.
    static void run(Engine& engine, const InputTape& tape, std::int64_t frames);
    // True inside run(): for what only a player watching should see.
    static bool running();
    // Inside run(), the frames begun so far, the one running included (the
    // frame a tape would have recorded by now).
    static std::int64_t framesBegun();
};

}  // namespace engine
