#include "app/app_quit.hpp"

#include <atomic>
#include <csignal>

namespace velmora {

namespace {

std::atomic<bool> quitFlag{false};

extern "C" void onQuitSignal(int) {
    quitFlag.store(true);
}

}  // namespace

void AppQuit::request() {
    quitFlag.store(true);
}

bool AppQuit::requested() {
    return quitFlag.load();
}

void AppQuit::reset() {
    quitFlag.store(false);
}

void AppQuit::installSignalHandlers() {
    std::signal(SIGINT, onQuitSignal);
    std::signal(SIGTERM, onQuitSignal);
    // The terminal it was started from has closed.
    std::signal(SIGHUP, onQuitSignal);
}

}  // namespace velmora
