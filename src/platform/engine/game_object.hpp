// A scene object: name, tag, layer, parent and children, active flag, a
// transform, and the components that give it behaviour. Objects are owned by
// their scene; use Ref<GameObject> to hold one across frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/message.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/transform.hpp"

namespace engine {

class Scene;

class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // Exact text comparison.
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents; the world position stays when `keepWorld` is true.
    void setParent(GameObject* parent, bool keepWorld = true);
    // A direct child by name, or a path of names: "Score/ScoreLabel".
    GameObject* findChild(std::string_view path) const;
    // True for this object and every object below it.
    bool isDescendantOf(const GameObject& ancestor) const;

    // --- activation ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // --- components ---
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned), componentPhasesOf<T>(), componentListSlotOf<T>(),
               &kComponentTypeTag<T>);
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (T* t = as<T>(c.get()); t != nullptr && !c->markedForDestroy_) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (T* t = as<T>(c.get()); t != nullptr && !c->markedForDestroy_) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Searches this object, then its active descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (T* t = getComponent<T>()) {
            return t;
        }
        for (GameObject* child : children_) {
            if (!includeInactive && !child->activeSelf()) {
                continue;
            }
            if (T* t = child->getComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Delivers a message by name to every component of the object, in order,
    // when the object is active.
    void sendMessage(std::string_view name, const MessageValue& value = {});

    bool destroyed() const { return !life_->alive || markedForDestroy_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

  private:
    friend class Scene;
    friend class Component;

    // A final class has no subclasses, so its exact tag answers without a dynamic_cast.
    template <class T>
    static T* as(Component* c) {
        if constexpr (std::is_final_v<T>) {
            return c->typeTag_ == &kComponentTypeTag<T> ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }

    void attach(std::unique_ptr<Component> component, std::uint32_t phases, int listSlot,
                const void* typeTag);
    // Runs the activation hooks below this object after its active state changed.
    void propagateActivation(bool nowActive);

    Scene* scene_;
    std::uint64_t serial_ = 0;  // creation order in the scene
    std::uint32_t componentsAdded_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool markedForDestroy_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

template <class T>
T* Component::getComponentInChildren() const {
    return owner_->getComponentInChildren<T>();
}

}  // namespace engine
