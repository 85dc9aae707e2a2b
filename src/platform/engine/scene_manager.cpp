/*
 * Keeps the build list and at most one active scene, which is filled by running a SceneBuilder
 * inside a Scene::Construction. loadScene() only records an index in pending_, so code running in
 * the current scene can ask for a load without that scene being destroyed under it.
 * applyPendingLoad() later hands the index to openNow(), which closes the old scene and builds the
 * next. The Scenes functions forward to the manager held by the Engine instance.
 */
#include "platform/engine/scene_manager.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/storage/log.hpp"

namespace engine {

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() {
    closeActive();
}

int SceneManager::addToBuild(std::string name, SceneBuilder builder) {
    build_.push_back(Entry{std::move(name), std::move(builder)});
    return static_cast<int>(build_.size()) - 1;
}

int SceneManager::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < build_.size(); ++i) {
        if (build_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& SceneManager::nameOf(int buildIndex) const {
    static const std::string none;
    if (buildIndex < 0 || buildIndex >= sceneCountInBuild()) {
        return none;
    }
    return build_[static_cast<std::size_t>(buildIndex)].name;
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuild()) {
        Log::error("no scene with build index " + std::to_string(buildIndex) + " to load");
        return;
    }
    // A later request in the same frame replaces this one. The range check above keeps openNow()'s
    // lookup from throwing later, as the build list only grows.
    pending_ = buildIndex;
}

void SceneManager::loadScene(std::string_view name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        Log::error("no scene named '" + std::string(name) + "' to load");
        return;
    }
    pending_ = index;
}

Scene& SceneManager::openNow(int buildIndex) {
    // Unlike loadScene(), an index outside the build list throws std::out_of_range here, before
    // the active scene is touched.
    const Entry& e = build_.at(static_cast<std::size_t>(buildIndex));
    return openNow(e.name, buildIndex, e.builder);
}

Scene& SceneManager::openNow(std::string name, int buildIndex, const SceneBuilder& builder) {
    // Drops a load asked for earlier. One asked for by the builder below comes after this reset,
    // so it stays pending.
    pending_.reset();
    closeActive();
    active_ = std::make_unique<Scene>(std::move(name), buildIndex);
    // active_ is set before the builder runs, so Scenes::active() already gives the new scene
    // while it is being built.
    Scene& scene = *active_;
    {
        Scene::Construction scope(scene);
        if (builder) {
            builder(scene);
        }
    }
    return scene;
}

void SceneManager::applyPendingLoad() {
    if (!pending_) {
        return;
    }
    int index = *pending_;
    pending_.reset();
    openNow(index);
}

void SceneManager::closeActive() {
    // The old scene goes before the new one is built, as a level's objects
    // unsubscribe from the process-wide state when they are destroyed.
    active_.reset();
}

void Scenes::load(int buildIndex) {
    Engine::instance().scenes().loadScene(buildIndex);
}

void Scenes::load(std::string_view name) {
    Engine::instance().scenes().loadScene(name);
}

// Needs an open scene, as the pointer is dereferenced unchecked; activeOrNull() serves callers
// that may run without one.
Scene& Scenes::active() {
    return *Engine::instance().scenes().activeScene();
}

Scene* Scenes::activeOrNull() {
    return Engine::instance().scenes().activeScene();
}

int Scenes::activeBuildIndex() {
    Scene* s = activeOrNull();
    return s != nullptr ? s->buildIndex() : -1;
}

const std::string& Scenes::activeName() {
    static const std::string none;
    Scene* s = activeOrNull();
    return s != nullptr ? s->name() : none;
}

}  // namespace engine
