/*
 * Holds one atomic flag that a signal or request() raises and requested() polls. It stays raised
 * until reset().
 */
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

void AppQuit::installSignalHandlers() {
    std::signal(SIGINT, onQuitSignal);
    std::signal(SIGTERM, onQuitSignal);
    // The terminal it was started from has closed.
    std::signal(SIGHUP, onQuitSignal);
}

void AppQuit::reset() {
    // The handlers go before the flag is cleared, so a late signal cannot raise it again.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    quitFlag.store(false);
}

}  // namespace velmora
