// One animated property of one object inside a clip: keyframes over clip
// time. The target is found from the animated object by child path, so one
// clip serves every spring or bomb built from the same template.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AnimatedProperty {
    PositionX,  // local position
    PositionY,
    Rotation,  // local z-rotation, degrees
    ScaleX,    // local scale
    ScaleY,
    Active,  // the target's own active flag: a value of 0.5 or more is on
};

struct Keyframe {
    float time = 0.0f;  // seconds of clip time
    float value = 0.0f;
};

struct AnimationTrack {
    // A child path from the animated object ("Explosion", "Body/Eye"); empty
    // for the animated object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    // Sorted by time.
    std::vector<Keyframe> keys;
    // A relative track combines with the value its target had when the
    // animator first drove it: positions and rotation add to it, scales
    // multiply it. So a platform swings about wherever the level put it.
    bool relative = false;

    // Linear between keys, held before the first and after the last. The
    // active flag does not blend: it takes the last key at or before `time`.
    float sample(float time) const;
};

}  // namespace engine
