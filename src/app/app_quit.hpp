// A process-wide "please stop" flag for the main loop: set by Ctrl+C or a
// termination signal, so the loop ends its frame and shuts down cleanly.
#pragma once

namespace velmora {

class AppQuit {
  public:
    static void request();
    static bool requested();
    // SIGINT and SIGTERM set the flag instead of killing the process mid-frame.
    static void installSignalHandlers();
};

}  // namespace velmora
