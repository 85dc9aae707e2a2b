// A scene owns its objects and runs their components through the phases of
// the frame. Structural changes are applied at one point: objects are created
// at once (their components wake when the construction that made them ends),
// and destroyed at the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/engine/scheduler.hpp"

namespace engine {

class Scene;

// The active and enabled components of one listed class (see Component), in
// scene order, seen as that class. Valid until the next enable, disable or
// destruction in the scene.
template <class T>
class ListedComponents {
  public:
    explicit ListedComponents(const std::vector<Component*>& list) : list_(&list) {}

    class Iterator {
      public:
        explicit Iterator(std::vector<Component*>::const_iterator at) : at_(at) {}
        T* operator*() const { return static_cast<T*>(*at_); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

      private:
        std::vector<Component*>::const_iterator at_;
    };

    Iterator begin() const { return Iterator(list_->begin()); }
    Iterator end() const { return Iterator(list_->end()); }
    std::size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    T* operator[](std::size_t i) const { return static_cast<T*>((*list_)[i]); }

  private:
    const std::vector<Component*>* list_;
};

// A per-scene service stepped with the physics (the physics world is one).
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    // After the components' fixedUpdate of a physics step.
    virtual void fixedStep(float /*dt*/) {}
};

class Scene {
  public:
    Scene(std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // --- objects ---
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A copy of the template at a world position and rotation.
    GameObject& instantiate(const Prefab& prefab, Vec3 position, float rotation = 0.0f,
                            GameObject* parent = nullptr);
    // A copy added as a child: the parent's layer, no local rotation, local scale 1.
    GameObject& instantiateAsChild(const Prefab& prefab, GameObject& parent);
    // At the end of this frame, or after `delaySeconds` of game time.
    void destroy(GameObject& object, float delaySeconds = 0.0f);
    void destroy(Component& component);

    GameObject* find(std::string_view name) const;
    // The first active object bearing the tag.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    Scheduler& scheduler() { return scheduler_; }

    // The active and enabled components of a listed class (one that names
    // `ListedAs`, or derives from one), in scene order. A component marked
    // for destruction stays in it until the end of the frame.
    template <class T>
    ListedComponents<T> listed() const {
        static_assert(std::is_same_v<T, typename T::ListedAs>,
                      "a list holds every subclass of the class that names it: ask for that class");
        static const std::vector<Component*> none;
        const auto slot = static_cast<std::size_t>(componentListSlot<typename T::ListedAs>());
        return ListedComponents<T>(slot < lists_.size() ? lists_[slot] : none);
    }

    // --- services stepped with the physics ---
    template <class T>
    T& system() {
        if (T* s = findSystem<T>()) {
            return *s;
        }
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        systems_.push_back({std::type_index(typeid(T)), std::move(owned)});
        return ref;
    }
    template <class T>
    T* findSystem() const {
        for (const auto& s : systems_) {
            if (s.type == std::type_index(typeid(T))) {
                return static_cast<T*>(s.system.get());
            }
        }
        return nullptr;
    }

    // While one is alive, new components wait to wake until the outermost ends,
    // so that a component's awake sees the whole object or scene it belongs to.
    class Construction {
      public:
        explicit Construction(Scene& scene) : scene_(scene) { ++scene_.constructionDepth_; }
        ~Construction();
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;

      private:
        Scene& scene_;
    };
    bool constructing() const { return constructionDepth_ > 0; }

    // --- the frame's phases, in the engine's order ---
    void runStart();
    void runFixedUpdate();
    void runSystems(float dt);
    void runUpdate();
    void runLateUpdate();
    void runDelayed() { scheduler_.runDue(); }
    void runEndOfFrame() { scheduler_.runEndOfFrame(); }
    void destroyMarked();
    // onApplicationQuit for every component that has started, in scene order.
    void announceQuit();

    // Internal: called by objects and components.
    void componentAttached(Component& component, std::uint32_t phases);
    void wake(Component& component);
    void flushAwake();
    // The component stopped being active and enabled (before its onDisable).
    void noteDisabled(Component& component);

  private:
    void markForDestroy(GameObject& object);
    void noteEnabled(Component& component);
    void destroyNow(std::vector<GameObject*> doomed);
    void tearDownComponent(Component& c);

    struct SystemSlot {
        std::type_index type;
        std::unique_ptr<SceneSystem> system;
    };

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
    std::vector<SystemSlot> systems_;
    // By list slot: the listed components that are active and enabled, in scene order.
    std::vector<std::vector<Component*>> lists_;
    // By list slot: the components attached that belong to the list.
    std::vector<std::size_t> listed_;
    std::uint64_t objectsMade_ = 0;
    Scheduler scheduler_;
    int constructionDepth_ = 0;
    bool tearingDown_ = false;
    // Counts the update passes; nonzero while one runs.
    std::uint64_t updatePass_ = 0;
    bool updating_ = false;
};

}  // namespace engine
