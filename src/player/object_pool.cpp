/*
 * Keeps one free list per template, where pooledObjects[i] belongs to Templates[i] and the
 * object's name is the link between them. awake fills the lists through PoolObject, the same way a
 * used copy returns. GetObject takes from the front and PoolObject adds at the back, so the copies
 * take turns.
 */
#include "player/object_pool.hpp"

#include <string>

#include "platform/engine/scene.hpp"
#include "platform/storage/log.hpp"

namespace velmora {

engine::Ref<ObjectPool> ObjectPool::Current;

void ObjectPool::awake() {
    if (Current) {
        // The level already has its pool; this one would only hold copies nobody asks for.
        scene().destroy(gameObject());
        return;
    }
    Current = this;

    containerObject = scene().createObject("ObjectPool");
    // The container and the lists must exist before the loop: PoolObject parents to the one and
    // ignores a copy whose index lies past the other.
    pooledObjects.assign(Templates.size(), {});
    for (std::size_t i = 0; i < Templates.size(); ++i) {
        const engine::PrefabRef& prefab = Templates[i];
        // An empty template keeps its empty list, so later indices still line up.
        if (!prefab) {
            continue;
        }
        if (i >= bufferAmount.size()) {
            engine::Log::warning("ObjectPool: no buffer amount for '" + prefab->name +
                                 "', no copies made");
            continue;
        }
        for (int k = 0; k < bufferAmount[i]; ++k) {
            engine::GameObject& copy = scene().instantiate(*prefab, {});
            // Named before pooling, because PoolObject finds the list by name and passes over a
            // name it does not know.
            copy.setName(prefab->name);
            PoolObject(copy);
        }
    }
}

// The first match wins, so templates that share a name also share the first one's list.
int ObjectPool::templateIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < Templates.size(); ++i) {
        if (Templates[i] && Templates[i]->name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

engine::GameObject* ObjectPool::GetObject(const engine::PrefabRef& objectType) {
    if (!objectType) {
        return nullptr;
    }
    for (std::size_t i = 0; i < Templates.size() && i < pooledObjects.size(); ++i) {
        if (!Templates[i] || Templates[i]->name != objectType->name) {
            continue;
        }
        auto& list = pooledObjects[i];
        // A copy destroyed by someone else is dropped from its list.
        while (!list.empty() && !list.front()) {
            list.erase(list.begin());
        }
        if (list.empty()) {
            continue;
        }
        engine::GameObject* copy = list.front().get();
        list.erase(list.begin());
        copy->setActive(true);
        copy->setParent(nullptr);
        return copy;
    }
    return nullptr;
}

void ObjectPool::PoolObject(engine::GameObject& obj) {
    int index = templateIndexOf(obj.name());
    if (index < 0 || static_cast<std::size_t>(index) >= pooledObjects.size()) {
        return;
    }
    obj.setActive(false);
    obj.setParent(containerObject.get());
    pooledObjects[static_cast<std::size_t>(index)].push_back(obj);
}

std::size_t ObjectPool::freeCount(std::size_t index) const {
    if (index >= pooledObjects.size()) {
        return 0;
    }
    std::size_t n = 0;
    for (const auto& ref : pooledObjects[index]) {
        // Destroyed copies stay listed until GetObject reaches them, so only living ones are
        // counted.
        if (ref) {
            ++n;
        }
    }
    return n;
}

}  // namespace velmora
