/*
 * Keeps the kind of run being played in one state shared by the whole process. request() only
 * notes a kind; sceneOpening() puts it in force when a level opens, and any other scene clears it.
 */
#include "core/run_mode.hpp"

#include <optional>

namespace velmora {

namespace {

struct ModeState {
    RunKind current = RunKind::Normal;
    std::optional<RunKind> requested;
    bool returnToLevelGrid = false;
};

ModeState& state() {
    static ModeState s;
    return s;
}

}  // namespace

RunKind RunMode::current() {
    return state().current;
}

void RunMode::request(RunKind kind) {
    state().requested = kind;
}

void RunMode::switchToPractice() {
    state().current = RunKind::Practice;
}

void RunMode::sceneOpening(bool level) {
    ModeState& s = state();
    if (!level) {
        // Must come before the reset below, which would make this false every time.
        s.returnToLevelGrid = s.current != RunKind::Normal;
        s.current = RunKind::Normal;
        s.requested.reset();
        return;
    }
    s.returnToLevelGrid = false;
    // Without a request the current kind stays, so a restarted practice run remains one.
    if (s.requested) {
        s.current = *s.requested;
        s.requested.reset();
    }
}

void RunMode::restore(RunKind kind) {
    state().current = kind;
}

bool RunMode::takeReturnToLevelGrid() {
    const bool asked = state().returnToLevelGrid;
    state().returnToLevelGrid = false;
    return asked;
}

void RunMode::ResetForTests() {
    state() = ModeState{};
}

}  // namespace velmora
