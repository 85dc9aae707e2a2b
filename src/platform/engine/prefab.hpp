// An object template: a name and the steps that build a copy of it. Copies
// take the template's name; the object pool matches copies to templates by it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
};

using PrefabRef = std::shared_ptr<const Prefab>;

inline PrefabRef makePrefab(std::string name, std::function<void(GameObject&)> build) {
    return std::make_shared<const Prefab>(Prefab{std::move(name), std::move(build)});
}

}  // namespace engine
