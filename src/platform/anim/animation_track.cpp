/*
 * Finds the two keys around a time by binary search, which relies on the keys being sorted, and
 * blends between them.
 */
#include "platform/anim/animation_track.hpp"

#include <algorithm>

namespace engine {

float AnimationTrack::sample(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns above guarantee a key on both sides.
    auto prev = next - 1;
    if (property == AnimatedProperty::Active) {
        return prev->value;
    }
    float span = next->time - prev->time;
    if (span <= 0.0f) {
        return next->value;
    }
    // Keys (0 s, 0) and (2 s, 10) at 0.5 s give t = 0.25 and a value of 2.5.
    float t = (time - prev->time) / span;
    return prev->value + (next->value - prev->value) * t;
}

}  // namespace engine
