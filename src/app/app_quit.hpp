// Ctrl+C and termination signals as a request to stop: the loop ends its
// frame and shuts down cleanly instead of dying mid-frame. (The game's own
// quit goes through engine::Os::quit.)
#pragma once

namespace velmora {

class AppQuit {
  public:
    static void request();
    static bool requested();
    // SIGINT and SIGTERM set the flag instead of killing the process mid-frame.
    static void installSignalHandlers();
    // No stop asked for, and the signals' default handlers back (tests).
    static void reset();
};

}  // namespace velmora
