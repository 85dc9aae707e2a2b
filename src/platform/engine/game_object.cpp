/*
 * Keeps the object tree and tells components when their effective active state changes. An object
 * counts as active only while its own flag and those of all its ancestors are on, so setActive()
 * and setParent() both work out whether that result changed and pass a change down through
 * propagateActivation(). attach() gives a component its owner and its place in the scene's order
 * before the scene hears of it.
 */
#include "platform/engine/game_object.hpp"

#include <algorithm>

#include "platform/engine/scene.hpp"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    life_->alive = false;
}

// Ignores the current parent, the object itself and its descendants; a descendant as parent would
// close a loop that the walks up the parents never leave. Null makes the object a root.
void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this ||
        (parent != nullptr && parent->isDescendantOf(*this))) {
        return;
    }
    // Taken before the links change, because the old ancestors still count in these values.
    bool wasActive = activeInHierarchy();
    Vec3 world = transform_.position();
    float worldRot = transform_.rotation();
    // The static colliders below this object now stand on other parents.
    const std::int64_t watched = transform_.watchers_;
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_->transform_.addWatchers(-watched);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        parent_->transform_.addWatchers(watched);
    }
    if (watched > 0) {
        transform_.changed();
    }
    if (keepWorld) {
        transform_.setPosition(world);
        transform_.setRotation(worldRot);
    } else {
        transform_.setLocalPosition(transform_.localPosition());
    }
    if (wasActive != activeInHierarchy()) {
        propagateActivation(!wasActive);
    }
}

// For "Score/ScoreLabel" the first pass finds Score and leaves "ScoreLabel" for the second. Each
// pass takes the first match and does not go back to try a namesake; an empty path gives null.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const GameObject* child : current->children_) {
            if (child->name_ == head && !child->markedForDestroy_) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = this; p != nullptr; p = p->parent_) {
        if (p == &ancestor) {
            return true;
        }
    }
    return false;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* p = this; p != nullptr; p = p->parent_) {
        if (!p->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    bool parentActive = parent_ == nullptr || parent_->activeInHierarchy();
    activeSelf_ = active;
    // Below an inactive parent only the flag changes, as the effective state stays off.
    if (parentActive) {
        propagateActivation(active);
    }
}

void GameObject::propagateActivation(bool nowActive) {
    if (scene_->constructing()) {
        // Components made during a construction wake when it ends; those
        // already awake still hear about the change.
        for (auto& c : components_) {
            if (!c->awoken_) {
                continue;
            }
            if (!nowActive && c->enabledNotified_) {
                scene_->noteDisabled(*c);
                c->onDisable();
                scene_->scheduler().stopAll(c.get());
            }
        }
    } else {
        // Goes by index because a hook may add components and move the vector's storage; the size
        // is read again each pass, so additions are visited too.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->markedForDestroy_) {
                continue;
            }
            if (nowActive) {
                scene_->wake(*c);
            } else if (c->enabledNotified_) {
                scene_->noteDisabled(*c);
                c->onDisable();
                scene_->scheduler().stopAll(c);
            }
        }
    }
    // A copy, since a hook may re-parent objects and so change children_ during the loop.
    std::vector<GameObject*> kids = children_;
    for (GameObject* child : kids) {
        // Children whose own flag is off stay inactive either way.
        if (child->activeSelf_) {
            child->propagateActivation(nowActive);
        }
    }
}

void GameObject::attach(std::unique_ptr<Component> component, std::uint32_t phases, int listSlot,
                        const void* typeTag) {
    Component& c = *component;
    c.owner_ = this;
    c.phases_ = phases;
    c.listSlot_ = listSlot;
    c.typeTag_ = typeTag;
    // The serial fills the high half and the add count the low half: the second component of
    // object 3 gets 3 * 2^32 + 1, behind its first and ahead of all of object 4.
    c.sceneOrder_ = (serial_ << 32) | componentsAdded_++;
    components_.push_back(std::move(component));
    scene_->componentAttached(c, phases);
}

void GameObject::sendMessage(std::string_view name, const MessageValue& value) {
    if (!activeInHierarchy() || markedForDestroy_) {
        return;
    }
    std::vector<Component*> snapshot;
    snapshot.reserve(components_.size());
    for (auto& c : components_) {
        snapshot.push_back(c.get());
    }
    // Components added by a handler miss this message. The active state was checked once above, so
    // a handler that switches the object off does not stop delivery to the rest.
    for (Component* c : snapshot) {
        if (!c->markedForDestroy_ && c->life_->alive) {
            c->onMessage(name, value);
        }
    }
}

}  // namespace engine
