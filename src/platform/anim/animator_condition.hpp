// One condition of a state-machine transition, on a named parameter of the
// animator: a bool equal to a value, a float above or below a threshold, or
// a trigger that has been fired (and is consumed when the transition is taken).
#pragma once

#include <string>

namespace engine {

enum class ConditionMode { BoolIs, FloatGreater, FloatLess, Trigger };

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::BoolIs;
    std::string parameter;
    bool value = true;       // BoolIs
    float threshold = 0.0f;  // FloatGreater, FloatLess (strict)

    static AnimatorCondition boolIs(std::string parameter, bool value);
    static AnimatorCondition greater(std::string parameter, float threshold);
    static AnimatorCondition less(std::string parameter, float threshold);
    static AnimatorCondition trigger(std::string parameter);
};

}  // namespace engine
