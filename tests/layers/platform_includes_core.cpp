// A platform file that reaches up into the game: it must not find the header.
// The first include shows the platform's own headers are found, so it is the
// second that fails.
// clang-format off
#include "platform/engine/engine.hpp"
#include "core/score.hpp"
// clang-format on
