/*
 * Builds the four kinds of condition, filling the fields a mode has no use for with the struct's
 * own defaults.
 */
#include "platform/anim/animator_condition.hpp"

#include <utility>

namespace engine {

// The braces fill the fields by position, so their order in the struct matters here.
AnimatorCondition AnimatorCondition::boolIs(std::string parameter, bool value) {
    return {ConditionMode::BoolIs, std::move(parameter), value, 0.0f};
}

AnimatorCondition AnimatorCondition::greater(std::string parameter, float threshold) {
    return {ConditionMode::FloatGreater, std::move(parameter), true, threshold};
}

AnimatorCondition AnimatorCondition::less(std::string parameter, float threshold) {
    return {ConditionMode::FloatLess, std::move(parameter), true, threshold};
}

AnimatorCondition AnimatorCondition::trigger(std::string parameter) {
    return {ConditionMode::Trigger, std::move(parameter), true, 0.0f};
}

}  // namespace engine
