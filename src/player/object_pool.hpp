// Ready-made, inactive copies of the effect templates, made when the level
// loads so that bursts create and destroy no objects. Copies are matched to
// templates by name: a free copy bears exactly its template's name, is
// inactive and waits under the "ObjectPool" container. One pool serves the
// level; a second one in the same level removes itself.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/engine/ref.hpp"

namespace velmora {

class ObjectPool : public engine::Component {
  public:
    // The pool in use; empty once its level is gone.
    static engine::Ref<ObjectPool> Current;

    std::vector<engine::PrefabRef> Templates;
    // How many copies of Templates[i] are made; a missing entry makes none.
    std::vector<int> bufferAmount;

    void awake() override;

    // The oldest free copy of the template with the same name, activated and
    // taken out of the container; null when there is none.
    engine::GameObject* GetObject(const engine::PrefabRef& objectType);
    // Takes a copy back: deactivated, under the container, last in its list.
    // An object whose name matches no template is left as it is.
    void PoolObject(engine::GameObject& obj);

    // Free copies of Templates[index] (tests and diagnostics).
    std::size_t freeCount(std::size_t index) const;
    engine::GameObject* container() const { return containerObject.get(); }

  private:
    int templateIndexOf(const std::string& name) const;

    // Oldest first. Plain lists, short enough to take from the front: a list
    // that only ever holds the copies made allocates nothing in play.
    std::vector<std::vector<engine::Ref<engine::GameObject>>> pooledObjects;
    engine::Ref<engine::GameObject> containerObject;
};

}  // namespace velmora
