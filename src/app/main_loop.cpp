#include "app/main_loop.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace velmora {

#ifdef __EMSCRIPTEN__

namespace {

MainLoop::Body* running = nullptr;

// Ends the page's loop and the program, as returning from main() would.
[[noreturn]] void endProgram(MainLoop::Body* body, int code) {
    emscripten_cancel_main_loop();
    running = nullptr;
    delete body;
    std::exit(code);
}

void browserFrame(void* arg) {
    auto* body = static_cast<MainLoop::Body*>(arg);
    try {
        if (body->frame()) {
            return;
        }
        endProgram(body, body->finish());
    } catch (const std::exception& e) {
        // main() is gone: say here what it would have said.
        std::fprintf(stderr, "velmora: %s\n", e.what());
        endProgram(body, 1);
    }
}

}  // namespace

// The page calls this when it is hidden and when the phone is held upright
// (web/velmora_page.js).
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_page_hidden() {
    if (running == nullptr || !running->pageHidden) {
        return;
    }
    try {
        running->pageHidden();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora: %s\n", e.what());
        endProgram(running, 1);
    }
}

// The page calls this when the system took over a touch (touchcancel), before
// the canvas hears of it.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_touch_cancelled() {
    if (running != nullptr && running->touchCancelled) {
        running->touchCancelled();
    }
}

// The page calls this from its pagehide handler (web/velmora_page.js).
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_page_leaving() {
    if (running == nullptr || !running->pageLeaving) {
        return;
    }
    try {
        running->pageLeaving();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora: %s\n", e.what());
    }
}

int MainLoop::run(Body body) {
    running = new Body(std::move(body));
    // Zero frames per second: the browser's own animation frames set the
    // rate (the display's), and a hidden tab is not called at all.
    emscripten_set_main_loop_arg(browserFrame, running, 0, 1);
    return 0;  // not reached: the page keeps calling browserFrame
}

#else

int MainLoop::run(Body body) {
    while (body.frame()) {
        body.pace();
    }
    return body.finish();
}

#endif

}  // namespace velmora
