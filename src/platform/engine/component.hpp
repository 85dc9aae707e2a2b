// Base of every behaviour attached to a scene object. The engine calls the
// hooks a component overrides, and only those: which phases a class takes
// part in is worked out when it is added to an object.
//
// Lifecycle: awake (when its object is first active, after the whole object
// or scene has been built) -> onEnable -> start (before its first update) ->
// fixedUpdate / update / lateUpdate -> onDisable -> onDestroy; and
// onApplicationQuit when the program is asked to end while it lives.
//
// A class that the frame must find every frame (what draws, the cameras)
// names a list with `using ListedAs = TheClass;`: the scene keeps the
// components of that list that are active and enabled, in scene order, as
// they are enabled, disabled and destroyed, so nothing walks every object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/message.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // --- hooks called by the engine (override the ones you need) ---
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    // The other object's trigger collider (or this object's trigger was entered by `other`).
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void onMessage(std::string_view /*name*/, const MessageValue& /*value*/) {}
    // The program is about to end (its window closed, a quit signal, the
    // page going away): what must not be lost is finished here, at once;
    // no frame follows. A page that comes back goes on, so this may come
    // more than once.
    virtual void onApplicationQuit() {}
    virtual void onDestroy() {}

    // --- the object it belongs to ---
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return !life_->alive || markedForDestroy_; }

    // --- delayed calls by name, in game time ---
    // Runs `fn` once after `delaySeconds` of game time, unless cancelled by name.
    void invoke(std::string name, float delaySeconds, std::function<void()> fn);
    // Withdraws every pending call of that name.
    void cancelInvoke(std::string_view name);
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;

    // --- routines ---
    // Runs the routine at once up to its first wait; it then resumes in the
    // engine's frame. Routines end with their component and when its object
    // is deactivated.
    RoutineId startRoutine(Routine routine);
    RoutineId startRoutine(std::string name, Routine routine);
    void stopRoutine(RoutineId id);
    // Stops every routine started under that name.
    void stopRoutines(std::string_view name);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineId id) const;

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    // Where the component stands in its scene: objects in creation order,
    // then the components of one object in the order they were added.
    std::uint64_t sceneOrder() const { return sceneOrder_; }

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    // The exact class, for lookups of final classes without a dynamic_cast.
    const void* typeTag_ = nullptr;
    std::uint64_t sceneOrder_ = 0;
    int listSlot_ = -1;  // the scene list it is kept in while enabled, or -1
    std::uint32_t phases_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;
    bool enabledNotified_ = false;  // onEnable was called and onDisable not yet
    // The scene's update pass in which it was last enabled, 0 outside one: a
    // component shown by a press must not hear that same press.
    std::uint64_t enabledInUpdatePass_ = 0;
    bool markedForDestroy_ = false;
};

// Bits of the per-frame phases a component class takes part in.
enum ComponentPhase : std::uint32_t {
    kPhaseUpdate = 1u << 0,
    kPhaseLateUpdate = 1u << 1,
    kPhaseFixedUpdate = 1u << 2,
};

// Which phases T overrides, worked out at compile time from the hooks' types:
// a class that does not declare `update` leaves `&T::update` typed as the base's.
template <class T>
constexpr std::uint32_t componentPhasesOf() {
    std::uint32_t phases = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), decltype(&Component::update)>) {
        phases |= kPhaseUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Component::lateUpdate)>) {
        phases |= kPhaseLateUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), decltype(&Component::fixedUpdate)>) {
        phases |= kPhaseFixedUpdate;
    }
    return phases;
}

// One address per component class: what a component's exact class is.
template <class T>
inline const char kComponentTypeTag = 0;

namespace detail {
int nextComponentListSlot();
}

// The scene list a listed class and its subclasses are kept in.
template <class T>
int componentListSlot() {
    static const int slot = detail::nextComponentListSlot();
    return slot;
}

template <class T>
int componentListSlotOf() {
    if constexpr (requires { typename T::ListedAs; }) {
        return componentListSlot<typename T::ListedAs>();
    } else {
        return -1;
    }
}

}  // namespace engine
