/*
 * Dates the last change of an object's count; the first sight of an object only records it, so it
 * reads as never changed.
 */
#include "scenes/art/trigger_watch.hpp"

namespace velmora {

double TriggerWatch::secondsSince(const engine::GameObject& object, int count, double now) {
    constexpr double kNever = 1e9;
    bool fresh = false;
    Seen& seen = memory_.recall(object, Seen{count, now, false}, fresh);
    if (!fresh && count != seen.count) {
        seen = Seen{count, now, true};
    }
    if (!seen.changed) {
        return kNever;
    }
    return now >= seen.changedAt ? now - seen.changedAt : 0.0;
}

}  // namespace velmora
