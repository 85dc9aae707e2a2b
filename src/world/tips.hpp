// Marks the level object that carries the tips; it has no behaviour of its own.
#pragma once

#include "platform/engine/component.hpp"

namespace velmora {

class Tips : public engine::Component {};

}  // namespace velmora
