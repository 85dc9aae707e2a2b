// A tiny animation state machine: named states that each play a clip at a
// speed, transitions between them on parameter conditions (optionally after
// the source state has played a given part of its clip), transitions from
// any state, and the state an animator starts in. Built once and shared by
// every animator of the same kind of object.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.hpp"
#include "platform/anim/animator_condition.hpp"

namespace engine {

struct AnimatorState {
    std::string name;
    AnimationClipRef clip;  // may be empty: a state that poses nothing
    float speed = 1.0f;
};

struct AnimatorTransition {
    std::string from;  // empty for a transition from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Normalised time (1 = the clip played once) the source state must have
    // reached; negative for none. A transition with neither conditions nor an
    // exit time is taken at once.
    float exitTime = -1.0f;
    // Only for any-state transitions: whether it may restart the state it
    // leads to. Off by default, so a held bool does not restart its state
    // on every frame.
    bool canTransitionToSelf = false;
};

class AnimatorController;
using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

class AnimatorController {
  public:
    // The first state added is the entry state unless another is named.
    AnimatorController& addState(std::string name, AnimationClipRef clip = nullptr,
                                 float speed = 1.0f);
    AnimatorController& addTransition(std::string from, std::string to,
                                      std::vector<AnimatorCondition> conditions,
                                      float exitTime = -1.0f);
    AnimatorController& addAnyStateTransition(std::string to,
                                              std::vector<AnimatorCondition> conditions,
                                              bool canTransitionToSelf = false);
    AnimatorController& setEntryState(std::string name);

    const AnimatorState* findState(std::string_view name) const;
    const std::string& entryState() const { return entry_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    // In the order added; any-state transitions are tried before a state's own.
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }

    // One state that plays `clip`: the animator's enabled flag is then its
    // only switch (a roller that rolls while enabled).
    static AnimatorControllerRef single(AnimationClipRef clip, std::string stateName = "Play");

  private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<AnimatorTransition> anyState_;
    std::string entry_;
};

}  // namespace engine
