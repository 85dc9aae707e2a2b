/*
 * Maps played time to clip time and builds tracks whose keys are in time order, as sampling needs.
 */
#include "platform/anim/animation_clip.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

float AnimationClip::clipTime(float seconds) const {
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (!loop) {
        return std::clamp(seconds, 0.0f, length);
    }
    // With a length of 2, 5 s gives 1 and -0.5 s gives 1.5; exactly 2 s wraps to 0.
    float t = std::fmod(seconds, length);
    return t < 0.0f ? t + length : t;
}

AnimationClip& AnimationClip::addTrack(std::string path, AnimatedProperty property,
                                       std::vector<Keyframe> keys, bool relative) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back(AnimationTrack{std::move(path), property, std::move(keys), relative});
    return *this;
}

}  // namespace engine
