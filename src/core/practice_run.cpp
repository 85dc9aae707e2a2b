#include "core/practice_run.hpp"

namespace velmora {

namespace {

struct RunState {
    std::vector<PracticeRun::Checkpoint> checkpoints;
    int returns = 0;
    std::int64_t returnedTo = -1;
    // Quick deaths in a row after coming back to the last checkpoint.
    int quickDeaths = 0;
};

RunState& state() {
    static RunState s;
    return s;
}

}  // namespace

void PracticeRun::forget() {
    RunState& s = state();
    s.checkpoints.clear();
    // Room for a checkpoint every few seconds of a long run: taking one allocates nothing.
    s.checkpoints.reserve(kExpectedCheckpoints);
    s.returns = 0;
    s.returnedTo = -1;
    s.quickDeaths = 0;
}

void PracticeRun::add(const Checkpoint& checkpoint) {
    auto& kept = state().checkpoints;
    if (!kept.empty() && kept.back().frame >= checkpoint.frame) {
        return;
    }
    kept.push_back(checkpoint);
}

const std::vector<PracticeRun::Checkpoint>& PracticeRun::checkpoints() {
    return state().checkpoints;
}

const PracticeRun::Checkpoint* PracticeRun::last() {
    const auto& kept = state().checkpoints;
    return kept.empty() ? nullptr : &kept.back();
}

const PracticeRun::Checkpoint* PracticeRun::backAfterDeath(std::int64_t frame) {
    RunState& s = state();
    if (s.checkpoints.empty()) {
        return nullptr;
    }
    const bool backAtLast = s.returnedTo == s.checkpoints.back().frame;
    const bool quick = backAtLast && frame - s.returnedTo < kHopelessFrames;
    s.quickDeaths = quick ? s.quickDeaths + 1 : 0;
    // The first checkpoint, where the run began, is never given up.
    if (s.quickDeaths >= 2 && s.checkpoints.size() > 1) {
        s.checkpoints.pop_back();
        s.quickDeaths = 0;
    }
    ++s.returns;
    s.returnedTo = s.checkpoints.back().frame;
    return &s.checkpoints.back();
}

int PracticeRun::returns() {
    return state().returns;
}

std::int64_t PracticeRun::returnedTo() {
    return state().returnedTo;
}

}  // namespace velmora
