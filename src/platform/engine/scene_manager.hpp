// The build list of scenes and the active scene. Loads asked for during a
// frame are applied at its end; the new scene's components wake then.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene.hpp"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
  public:
    SceneManager();
    ~SceneManager();

    // Appends a scene to the build list; its build index is its position.
    int addToBuild(std::string name, SceneBuilder builder);
    int sceneCountInBuild() const { return static_cast<int>(build_.size()); }
    // -1 when no scene of the build list has that name.
    int buildIndexOf(std::string_view name) const;
    const std::string& nameOf(int buildIndex) const;

    // Applied at the end of the frame. An unknown index or name is logged and ignored.
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    bool hasPendingLoad() const { return pending_.has_value(); }

    // Replaces the active scene at once (start-up and tests).
    Scene& openNow(int buildIndex);
    // A scene outside the build list, built by `builder`, given a build index and name.
    Scene& openNow(std::string name, int buildIndex, const SceneBuilder& builder);

    Scene* activeScene() const { return active_.get(); }

    void applyPendingLoad();
    // Destroys the active scene (at shutdown).
    void closeActive();

  private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> build_;
    std::optional<int> pending_;
    std::unique_ptr<Scene> active_;
};

// Short names for what the game asks of the scene manager.
class Scenes {
  public:
    static void load(int buildIndex);
    static void load(std::string_view name);
    static Scene& active();
    static Scene* activeOrNull();
    static int activeBuildIndex();
    static const std::string& activeName();
};

}  // namespace engine
