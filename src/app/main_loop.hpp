// Drives a windowed run one frame at a time. On the desktop that is a loop
// paced to the game's frame rate; in a browser the page's animation frames
// call the frame function instead (the page must get control back between
// frames), so run() never returns there and main() is left at once. Whatever
// the frame function uses must therefore live on the heap, not on main()'s
// stack.
#pragma once

#include <functional>

namespace velmora {

class MainLoop {
  public:
    struct Body {
        std::function<bool()> frame;  // one frame; false once the run is over
        std::function<void()> pace;   // waits for the next frame (the desktop loop only)
        std::function<int()> finish;  // ends the run; returns the exit code
        // The page went out of sight (browser only). Its animation frames
        // stop until it comes back, so this must settle at once whatever
        // the game does on leaving (a running level pauses).
        std::function<void()> pageHidden;
        // The system took over the screen's touches (browser only): every
        // on-screen control lets go, and nothing is clicked.
        std::function<void()> touchCancelled;
        // The page is going away (browser only, its pagehide): no frame may
        // follow, so the run finishes here what it has earned. The page may
        // also come back from the browser's cache and go on.
        std::function<void()> pageLeaving;
    };

    // The exit code of `finish`. In a browser the process ends with that code
    // when the run is over, and the call itself never returns.
    static int run(Body body);
};

}  // namespace velmora
