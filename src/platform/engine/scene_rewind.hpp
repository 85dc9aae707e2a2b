// Keeps the run of the active scene from the moment it opened, so that the
// run can go back to any of its frames: what the clock, the input and the
// game's own process-wide state were as the scene opened, and every frame's
// inputs and real time since (an InputTape on the engine). Going back opens
// the scene again from that state and plays the tape up to the frame at full
// speed (FastForward), so the scene is then exactly as it was at that frame,
// by construction: nothing is copied out of the physics world or the objects.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class InputTape;

class SceneRewind {
  public:
    // Room a tape makes at its start: twenty minutes of frames at 60 a second.
    static constexpr std::int64_t kExpectedFrames = 20 * 60 * 60;

    // The active scene, one of the build list's, is being built (call it
    // from the scene's builder):
    // its frames are kept from now on. `restore` puts the game's own
    // process-wide state back as it is now; going back calls it before the
    // scene opens again. While going back this does nothing.
    static void sceneOpened(std::function<void()> restore);
    // Another scene opens: nothing is kept any more.
    static void stop();
    // A scene's run is kept.
    static bool keeping();
    // Frames of the kept run so far.
    static std::int64_t frame();

    // Brings the run back to `frame` (at most the frames kept) at once, between
    // frames: the scene is built again and the frames played unseen. The
    // frames after it are forgotten; the next frame plays on from there.
    static void goBack(std::int64_t frame);
    // The same, once the current frame has ended, if the run that asked is
    // still the one kept then (no other scene opened, the scene not opened
    // afresh); `done` runs after it.
    static void goBackAfterFrame(std::int64_t frame, std::function<void()> done = {});
    // Inside goBack: the scene's objects are being made again and its frames
    // played unseen.
    static bool goingBack();

    // The kept run's tape (null when nothing is kept): tests and tools.
    static const InputTape* tape();

    // Forgets the kept run (a fresh engine, tests).
    static void reset();
};

}  // namespace engine
