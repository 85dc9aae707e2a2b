// A fly. It marks a level object as a fly and has no behaviour of its own.
#pragma once

#include "platform/engine/component.hpp"

namespace velmora {

class MuchaFollow : public engine::Component {};

}  // namespace velmora
