// The whole process-wide state of the game back to what a newly started
// program has: the engine's (engine::resetAll), then the four process-wide
// objects dropped (the next Instance() reads the save files again), a normal
// run with no checkpoints and no demonstration, the desktop's direction
// navigation off and no effect pool current.
//
// Tests call it before and after every test; the proof-search tool before
// every trial run.
#pragma once

namespace velmora {

void resetAll();

}  // namespace velmora
