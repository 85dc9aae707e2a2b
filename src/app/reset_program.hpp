// The whole process-wide state of the program back to what a newly started
// one has: the game's (velmora::resetAll), then the app's own, the save
// notice hidden with no failed write seen and no stop asked for by a signal.
//
// The app's tests call it before and after every test.
#pragma once

namespace velmora {

void resetProgram();

}  // namespace velmora
