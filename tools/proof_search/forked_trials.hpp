// Tries several ways on from the state the process is in now, each in a
// child process forked from it: the child carries on from exactly this
// frame with its own settings and reports back, and the state here is left
// as it was. This spares replaying the run so far for every try. Children
// run side by side, at most `jobs` at a time; the results come back in the
// order of the tries, whatever order the children finish in.
#pragma once

#include <functional>
#include <vector>

#include "trial_result.hpp"

namespace velmora {

class ForkedTrials {
  public:
    // `work(i)` runs in a child; it must not return to the caller's loop:
    // its result is sent back and the child ends.
    static std::vector<TrialResult> run(int count, int jobs,
                                        const std::function<TrialResult(int)>& work);
};

}  // namespace velmora
