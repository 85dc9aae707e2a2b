/*
 * Plays keyframed states on a GameObject and switches between them by the controller's
 * transitions. An advance() moves the state's time on, writes its pose, then tries the transitions
 * and, if one is taken, writes the new state's pose too. Parameters set between advances decide
 * which transitions hold. A negative current_ means that no state has been entered yet, and the
 * next advance() enters the entry state.
 */
#include "platform/anim/animator.hpp"

#include <utility>

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"

namespace engine {

namespace {

float readProperty(GameObject& target, AnimatedProperty property) {
    const Transform& tr = target.transform();
    switch (property) {
        case AnimatedProperty::PositionX:
            return tr.localPosition().x;
        case AnimatedProperty::PositionY:
            return tr.localPosition().y;
        case AnimatedProperty::Rotation:
            return tr.localRotation();
        case AnimatedProperty::ScaleX:
            return tr.localScale().x;
        case AnimatedProperty::ScaleY:
            return tr.localScale().y;
        case AnimatedProperty::Active:
            return target.activeSelf() ? 1.0f : 0.0f;
    }
    return 0.0f;
}

// Writes only on a change, so a held pose does not look like a move to the
// physics (which follows transforms that the game changed).
void writeProperty(GameObject& target, AnimatedProperty property, float value) {
    Transform& tr = target.transform();
    // The setters take a whole vector, so the axes that are not animated are written back as read
    // here.
    Vec3 p = tr.localPosition();
    Vec3 s = tr.localScale();
    switch (property) {
        case AnimatedProperty::PositionX:
            if (p.x != value) {
                tr.setLocalPosition({value, p.y, p.z});
            }
            return;
        case AnimatedProperty::PositionY:
            if (p.y != value) {
                tr.setLocalPosition({p.x, value, p.z});
            }
            return;
        case AnimatedProperty::Rotation:
            if (tr.localRotation() != value) {
                tr.setLocalRotation(value);
            }
            return;
        case AnimatedProperty::ScaleX:
            if (s.x != value) {
                tr.setLocalScale({value, s.y, s.z});
            }
            return;
        case AnimatedProperty::ScaleY:
            if (s.y != value) {
                tr.setLocalScale({s.x, value, s.z});
            }
            return;
        case AnimatedProperty::Active: {
            bool on = value >= 0.5f;
            if (target.activeSelf() != on) {
                target.setActive(on);
            }
            return;
        }
    }
}

bool isScale(AnimatedProperty property) {
    return property == AnimatedProperty::ScaleX || property == AnimatedProperty::ScaleY;
}

}  // namespace

Animator::Animator(AnimatorControllerRef controller) : controller_(std::move(controller)) {}

void Animator::setController(AnimatorControllerRef controller) {
    controller_ = std::move(controller);
    // The index belongs to the old controller's states, so it has to go; the next advance() enters
    // the new entry state. Parameters and rest values carry over.
    current_ = -1;
    stateTime_ = 0.0f;
}

// Finds or creates: the first write to a name adds it, without asking the controller. Reads use
// findParameter() instead, so they add nothing and an unset name reads as false or 0.
Animator::Parameter& Animator::parameter(std::string_view name) {
    for (auto& p : parameters_) {
        if (p.name == name) {
            return p;
        }
    }
    parameters_.push_back(Parameter{std::string(name)});
    return parameters_.back();
}

const Animator::Parameter* Animator::findParameter(std::string_view name) const {
    for (const auto& p : parameters_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

void Animator::setBool(std::string_view name, bool value) {
    parameter(name).boolValue = value;
}

bool Animator::getBool(std::string_view name) const {
    const Parameter* p = findParameter(name);
    return p != nullptr && p->boolValue;
}

void Animator::setFloat(std::string_view name, float value) {
    parameter(name).floatValue = value;
}

float Animator::getFloat(std::string_view name) const {
    const Parameter* p = findParameter(name);
    return p != nullptr ? p->floatValue : 0.0f;
}

// The flag stays up until a transition that tests it is taken or resetTrigger() lowers it. The
// count rises at every call, even with the flag already up, and resetTrigger() leaves it alone.
void Animator::setTrigger(std::string_view name) {
    Parameter& p = parameter(name);
    p.triggerSet = true;
    ++p.triggerFired;
}

void Animator::resetTrigger(std::string_view name) {
    for (auto& p : parameters_) {
        if (p.name == name) {
            p.triggerSet = false;
        }
    }
}

bool Animator::isTriggerSet(std::string_view name) const {
    const Parameter* p = findParameter(name);
    return p != nullptr && p->triggerSet;
}

int Animator::triggerCount(std::string_view name) const {
    const Parameter* p = findParameter(name);
    return p != nullptr ? p->triggerFired : 0;
}

std::string Animator::currentState() const {
    if (!controller_ || current_ < 0) {
        return {};
    }
    return controller_->states()[static_cast<std::size_t>(current_)].name;
}

// Counts clip lengths played and does not wrap: 5 s in a looping clip of 2 s gives 2.5, so an exit
// time above 1 can wait for several rounds.
float Animator::normalizedTime() const {
    if (!controller_ || current_ < 0) {
        return 0.0f;
    }
    const AnimationClipRef& clip = controller_->states()[static_cast<std::size_t>(current_)].clip;
    // A state without a clip counts its time in seconds, so an exit time still means something.
    float length = (clip && clip->length > 0.0f) ? clip->length : 1.0f;
    return stateTime_ / length;
}

// Needs a controller, which play() and advance() check before coming here. The first state with
// the name wins; -1 means there is none.
int Animator::stateIndex(std::string_view name) const {
    const auto& states = controller_->states();
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::enter(int index) {
    current_ = index;
    stateTime_ = 0.0f;
}

// Jumps without looking at transitions and restarts a state that is already current; an unknown
// name changes nothing. The pose waits for the next advance(), which adds its time step first.
void Animator::play(std::string_view state) {
    if (!controller_) {
        return;
    }
    if (int index = stateIndex(state); index >= 0) {
        enter(index);
    }
}

// An unset parameter counts as false or 0, so FloatLess with a threshold of 0.1 holds from the
// start. Testing a trigger does not use it up; take() does.
bool Animator::conditionHolds(const AnimatorCondition& c) const {
    switch (c.mode) {
        case ConditionMode::BoolIs:
            return getBool(c.parameter) == c.value;
        case ConditionMode::FloatGreater:
            return getFloat(c.parameter) > c.threshold;
        case ConditionMode::FloatLess:
            return getFloat(c.parameter) < c.threshold;
        case ConditionMode::Trigger:
            return isTriggerSet(c.parameter);
    }
    return false;
}

// A negative exit time means no waiting. All conditions must hold together; with none listed, the
// exit time alone decides.
bool Animator::transitionHolds(const AnimatorTransition& t) const {
    if (t.exitTime >= 0.0f && normalizedTime() < t.exitTime) {
        return false;
    }
    for (const auto& c : t.conditions) {
        if (!conditionHolds(c)) {
            return false;
        }
    }
    return true;
}

bool Animator::take(const AnimatorTransition& t) {
    // Looked up before the triggers are lowered, so a transition to a missing state fails with its
    // triggers still set and tryTransitions() moves on to the next.
    int target = stateIndex(t.to);
    if (target < 0) {
        return false;
    }
    for (const auto& c : t.conditions) {
        if (c.mode == ConditionMode::Trigger) {
            resetTrigger(c.parameter);
        }
    }
    enter(target);
    return true;
}

// Takes at most one transition per call, the first that holds in listed order, with the any-state
// ones ahead of those leaving the current state.
bool Animator::tryTransitions() {
    const std::string& here = controller_->states()[static_cast<std::size_t>(current_)].name;
    for (const auto& t : controller_->anyStateTransitions()) {
        // Without this skip, a bool that stays true would re-enter the same state at every advance
        // and keep it at time 0.
        if (!t.canTransitionToSelf && t.to == here) {
            continue;
        }
        if (transitionHolds(t) && take(t)) {
            return true;
        }
    }
    for (const auto& t : controller_->transitions()) {
        if (t.from == here && transitionHolds(t) && take(t)) {
            return true;
        }
    }
    return false;
}

void Animator::advance(float dt) {
    if (!controller_) {
        return;
    }
    if (current_ < 0) {
        int entry = stateIndex(controller_->entryState());
        if (entry < 0) {
            return;
        }
        // Adds no time in this step, so the entry state's first pose is the one at time 0.
        enter(entry);
    } else {
        const AnimatorState& state = controller_->states()[static_cast<std::size_t>(current_)];
        // Both speeds scale the step: 0.1 s at state speed 3 and animator speed 0.5 adds 0.15 s.
        stateTime_ += dt * state.speed * speed;
    }
    // The state's pose first, so a clip that ends here shows its last frame
    // (a spring back at full height) before the next state takes over.
    applyPose();
    if (tryTransitions()) {
        applyPose();
    }
}

void Animator::update() {
    advance(Time::deltaTime());
}

// Needs a controller and an entered state. A state without a clip leaves the targets as they were
// last posed.
void Animator::applyPose() {
    const AnimationClipRef& clip = controller_->states()[static_cast<std::size_t>(current_)].clip;
    if (!clip) {
        return;
    }
    float t = clip->clipTime(stateTime_);
    for (const auto& track : clip->tracks) {
        applyTrack(track, t);
    }
}

void Animator::applyTrack(const AnimationTrack& track, float clipTime) {
    GameObject* target = track.path.empty() ? &gameObject() : gameObject().findChild(track.path);
    // A missing child is skipped, so the other tracks still play. A track without keys would
    // sample as 0 and, on a scale, flatten the target.
    if (target == nullptr || track.keys.empty()) {
        return;
    }
    float value = track.sample(clipTime);
    // Active is left out because adding would break it: a target that is on (1) plus a key of 0
    // would stay on.
    if (track.relative && track.property != AnimatedProperty::Active) {
        float rest = restValue(*target, track.property);
        value = isScale(track.property) ? rest * value : rest + value;
    }
    writeProperty(*target, track.property, value);
}

// Reads the target at the first request, before applyTrack() writes to it, and returns that same
// value from then on. A platform resting at x = 3 with keys from 0 to 2 thus moves between 3 and
// 5; reading afresh each time would add the offset to the already moved position and let it drift
// away.
float Animator::restValue(GameObject& target, AnimatedProperty property) {
    for (const auto& r : restValues_) {
        if (r.target.get() == &target && r.property == property) {
            return r.value;
        }
    }
    float value = readProperty(target, property);
    restValues_.push_back(RestValue{Ref<GameObject>(&target), property, value});
    return value;
}

}  // namespace engine
