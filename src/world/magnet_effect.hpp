// Marks a level object that shows the magnet's effect; it has no behaviour of its own.
#pragma once

#include "platform/engine/component.hpp"

namespace velmora {

class MagnetEffect : public engine::Component {};

}  // namespace velmora
