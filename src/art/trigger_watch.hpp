// How long ago an animation trigger of a drawn object fired. Painters see
// the animator's fire count, not the event, so the watch remembers the count
// per object and notes the moment it changes.
#pragma once

#include <optional>

#include "art/object_memory.hpp"
#include "platform/engine/game_object.hpp"

namespace velmora {

class TriggerWatch {
  public:
    // Seconds since `count` last changed for this object; none when it has
    // not changed since the object was first drawn (a spring used while off
    // screen comes into view at rest).
    std::optional<double> secondsSince(const engine::GameObject& object, int count, double now);

  private:
    struct Seen {
        int count = 0;
        double changedAt = 0.0;
        bool changed = false;
    };
    ObjectMemory<Seen> memory_;
};

}  // namespace velmora
