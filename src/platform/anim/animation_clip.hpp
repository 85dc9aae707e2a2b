// A small keyframed clip: a few property tracks over `length` seconds,
// played once (holding its last pose) or looping. Clips are shared between
// the states and animators that play them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_track.hpp"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // Where in the clip a state stands after playing `seconds`: wrapped when
    // looping, held at the end otherwise.
    float clipTime(float seconds) const;

    AnimationClip& addTrack(std::string path, AnimatedProperty property, std::vector<Keyframe> keys,
                            bool relative = false);
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace engine
