// Drives an object's animation: named bool, float and trigger parameters
// written by the game (and read by the drawing code), and a state machine
// that picks a clip from them and poses the object and its children every
// frame in game time. A disabled animator holds its pose and its place in
// the clip; enabling it again carries on from there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace engine {

class GameObject;

class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(AnimatorControllerRef controller);

    // Starts over in the new controller's entry state at the next step.
    void setController(AnimatorControllerRef controller);
    const AnimatorControllerRef& controller() const { return controller_; }

    // Playback rate of every state, on top of the state's own speed.
    float speed = 1.0f;

    // --- parameters; one that was never set reads false, 0 or not fired ---
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    // Stays set until a transition that waits for it is taken, or it is reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    // How many times the trigger has been fired, consumed or not: the drawing
    // code can tell a new firing from the last one it saw.
    int triggerCount(std::string_view name) const;

    // --- the state machine ---
    // Empty until the first step has entered the entry state.
    std::string currentState() const;
    // Seconds of clip time the current state has played (scaled by the
    // state's and the animator's speed), not wrapped for looping clips.
    float stateTime() const { return stateTime_; }
    // stateTime() over the clip's length: 1 means the clip has played once.
    float normalizedTime() const;
    // Jumps to a state at its start, whatever the transitions say.
    void play(std::string_view state);

    // One step of `dt` seconds: advance the state and pose the targets, then
    // take at most one transition (posing the new state at its start).
    // update() runs it with the frame's game time.
    void advance(float dt);
    void update() override;

  private:
    struct Parameter {
        std::string name;
        bool boolValue = false;
        float floatValue = 0.0f;
        bool triggerSet = false;
        int triggerFired = 0;
    };
    struct RestValue {
        Ref<GameObject> target;
        AnimatedProperty property;
        float value;
    };

    Parameter& parameter(std::string_view name);
    const Parameter* findParameter(std::string_view name) const;
    int stateIndex(std::string_view name) const;
    void enter(int index);
    bool conditionHolds(const AnimatorCondition& c) const;
    bool transitionHolds(const AnimatorTransition& t) const;
    bool tryTransitions();
    bool take(const AnimatorTransition& t);
    void applyPose();
    void applyTrack(const AnimationTrack& track, float clipTime);
    float restValue(GameObject& target, AnimatedProperty property);

    AnimatorControllerRef controller_;
    std::vector<Parameter> parameters_;
    std::vector<RestValue> restValues_;
    int current_ = -1;
    float stateTime_ = 0.0f;
};

}  // namespace engine
