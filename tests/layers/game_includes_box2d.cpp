// A game file that reaches for Box2D itself: the fence must stop it. The
// first include shows the game's own headers are found, so it is the second
// that fails.
// clang-format off
#include "core/score.hpp"
#include <box2d/box2d.h>
// clang-format on
