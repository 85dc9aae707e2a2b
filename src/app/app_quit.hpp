// Ctrl+C and termination signals as a request to stop: the loop ends its
// frame and shuts down cleanly instead of dying mid-frame, and the run first
// finishes what it has earned. The app installs the handlers when its first
// frame is about to run; before that there is no run, and a signal ends the
// program at once. (The game's own quit goes through engine::Os::quit.)
#pragma once

namespace velmora {

class AppQuit {
  public:
    static void request();
    static bool requested();
    // SIGINT, SIGTERM and SIGHUP set the flag instead of killing the process mid-frame.
    static void installSignalHandlers();
    // No stop asked for, and the signals' default handlers back (tests).
    static void reset();
};

}  // namespace velmora
