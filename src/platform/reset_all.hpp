// Every process-wide state of the engine back to what a newly started
// program has: a fresh engine with no scene, no input, the null sound device
// at full volume, the default layers, physics settings, log and data
// directory, no art, no house ad, no button hooks, the desktop Java runtime
// in its default mode, the system's URL opener and the default app name.
//
// Tests call it before and after every test, so the tests of one binary can
// run in one process in any order; the game adds its own state on top.
#pragma once

namespace engine {

void resetAll();

}  // namespace engine
