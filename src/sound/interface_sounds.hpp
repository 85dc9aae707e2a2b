// The interface's own sounds: a click on every button pressed, a soft tick
// when the highlight lands on one, a low buzz when a button says no.
#pragma once

namespace velmora {

// Hooks the sounds into every button of the game. Safe to call more than once.
void installInterfaceSounds();

}  // namespace velmora
