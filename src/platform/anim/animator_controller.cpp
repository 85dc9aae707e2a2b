/*
 * Assembles a state machine as plain lists of states and transitions, each adding call returning
 * the controller so that calls can be chained. States are referred to by name and nothing is
 * checked here: a transition or the entry may name a state that is added later, or never.
 */
#include "platform/anim/animator_controller.hpp"

#include <utility>

namespace engine {

AnimatorController& AnimatorController::addState(std::string name, AnimationClipRef clip,
                                                 float speed) {
    // Has to come before the move below, which may empty name; an entry state set earlier is kept.
    if (entry_.empty()) {
        entry_ = name;
    }
    states_.push_back(AnimatorState{std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::addTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      float exitTime) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.exitTime = exitTime;
    transitions_.push_back(std::move(t));
    return *this;
}

AnimatorController& AnimatorController::addAnyStateTransition(
    std::string to, std::vector<AnimatorCondition> conditions, bool canTransitionToSelf) {
    AnimatorTransition t;
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.canTransitionToSelf = canTransitionToSelf;
    anyState_.push_back(std::move(t));
    return *this;
}

AnimatorController& AnimatorController::setEntryState(std::string name) {
    entry_ = std::move(name);
    return *this;
}

// Linear search; the first of two equal names wins. The pointer is into states_, so a later
// addState may invalidate it.
const AnimatorState* AnimatorController::findState(std::string_view name) const {
    for (const auto& s : states_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

AnimatorControllerRef AnimatorController::single(AnimationClipRef clip, std::string stateName) {
    auto controller = std::make_shared<AnimatorController>();
    controller->addState(std::move(stateName), std::move(clip));
    return controller;
}

}  // namespace engine
