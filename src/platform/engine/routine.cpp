/*
 * Stamps waits with the current frame and a serial from one shared counter that records their
 * order.
 */
#include "platform/engine/routine.hpp"

#include "platform/engine/time.hpp"

namespace engine::detail {

namespace {
std::uint64_t nextSerial = 1;
}  // namespace

void beginWait(RoutineWait& wait, RoutineWait::Kind kind) {
    wait.kind = kind;
    wait.frame = Time::frameCount();
    wait.serial = nextSerial++;
    wait.until = nullptr;
}

double gameTimeNow() {
    return Time::time();
}

// The serial the next wait will get; waits already begun have smaller ones.
std::uint64_t currentWaitSerial() {
    return nextSerial;
}

}  // namespace engine::detail
