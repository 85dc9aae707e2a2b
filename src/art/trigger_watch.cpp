/*
 * Turns a bare running count into an age in seconds by remembering, per object, the last count and
 * when it changed.
 */
#include "art/trigger_watch.hpp"

namespace velmora {

std::optional<double> TriggerWatch::secondsSince(const engine::GameObject& object, int count,
                                                 double now) {
    bool fresh = false;
    Seen& seen = memory_.recall(object, Seen{count, now, false}, fresh);
    if (!fresh && count != seen.count) {
        seen = Seen{count, now, true};
    }
    if (!seen.changed) {
        return std::nullopt;
    }
    // A clock behind the stored moment gives 0, not a negative age.
    return now >= seen.changedAt ? now - seen.changedAt : 0.0;
}

}  // namespace velmora
