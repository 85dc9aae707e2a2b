/*
 * Passes a component's requests on through its owner to the scene: delayed calls and routines go
 * to the scheduler with this component as their key, and enabling or disabling reaches the scene
 * and the hooks. `owner_` starts out null, so these calls work only once the component belongs to
 * an object.
 */
#include "platform/engine/component.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"

namespace engine {

namespace detail {
int nextComponentListSlot() {
    static int next = 0;
    return next++;
}
}  // namespace detail

Component::~Component() {
    // The token is shared, so it can outlive the component and still tell its holders that it is
    // gone.
    life_->alive = false;
}

Transform& Component::transform() const {
    return owner_->transform();
}

Scene& Component::scene() const {
    return owner_->scene();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) {
        return;
    }
    enabled_ = on;
    // Before awake only the flag changes; no hook runs.
    if (!awoken_ || markedForDestroy_) {
        return;
    }
    // Under an inactive object enabling also just sets the flag. onDisable runs only after an
    // onEnable, which keeps the two paired.
    if (on && owner_->activeInHierarchy()) {
        scene().wake(*this);
    } else if (!on && enabledNotified_) {
        scene().noteDisabled(*this);
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !markedForDestroy_ && owner_->activeInHierarchy();
}

void Component::invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    // Scheduled by absolute game time: a 2 s delay asked for at 10 s falls due at 12 s.
    scene().scheduler().invoke(this, std::move(name), Time::time() + delaySeconds, std::move(fn));
}

void Component::cancelInvoke(std::string_view name) {
    scene().scheduler().cancelInvoke(this, name);
}

void Component::cancelAllInvokes() {
    scene().scheduler().cancelAllInvokes(this);
}

bool Component::isInvoking(std::string_view name) const {
    return owner_->scene().scheduler().isInvoking(this, name);
}

RoutineId Component::startRoutine(Routine routine) {
    return startRoutine({}, std::move(routine));
}

RoutineId Component::startRoutine(std::string name, Routine routine) {
    return scene().scheduler().start(this, std::move(name), std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    scene().scheduler().stop(id);
}

void Component::stopRoutines(std::string_view name) {
    scene().scheduler().stopNamed(this, name);
}

void Component::stopAllRoutines() {
    scene().scheduler().stopAll(this);
}

bool Component::isRoutineRunning(RoutineId id) const {
    return owner_->scene().scheduler().running(id);
}

}  // namespace engine
