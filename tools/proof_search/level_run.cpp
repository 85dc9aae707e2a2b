/*
 * Plays one level on the process-wide engine: the constructor resets shared state, registers the
 * scenes, attaches the input and opens the level, and `step` advances it. As the engine is shared,
 * only one run may exist at a time, and the input source must outlive it.
 */
#include "level_run.hpp"

#include <system_error>

#include "platform/android/desktop_java_runtime.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"
#include "scenes/build_list.hpp"
#include "scenes/reset_all.hpp"

namespace velmora {

void resetGameState(const std::filesystem::path& dataDir) {
    // How much the tool prints is its own choice, kept from run to run.
    const engine::LogLevel printed = engine::Log::level();
    resetAll();
    engine::Log::setLevel(printed);
    engine::DesktopJavaRuntime::setTelevisionMode(false);
    std::error_code ignored;
    // With an error code, a folder that cannot be read yields an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    engine::Storage::setDataDirectory(dataDir.string());
}

LevelRun::LevelRun(int level, engine::InputSource& input, const std::filesystem::path& dataDir) {
    resetGameState(dataDir);
    engine::Engine& e = engine::Engine::instance();
    registerGameScenes(e.scenes());
    e.setInputSource(&input);
    e.scenes().openNow(level);
    outcome_.emplace();
}

LevelRun::~LevelRun() {
    // Dropped before the scene closes, so it does not exist during the teardown.
    outcome_.reset();
    engine::Engine& e = engine::Engine::instance();
    e.setInputSource(nullptr);
    e.scenes().closeActive();
}

void LevelRun::step() {
    engine::Engine::instance().runHeadlessFrames(1);
}

std::int64_t LevelRun::frame() const {
    return engine::Time::frameCount();
}

// Looked up afresh on each call, since a step may remove the player or change the scene.
engine::GameObject* LevelRun::player() const {
    engine::Scene* scene = engine::Engine::instance().scenes().activeScene();
    return scene != nullptr ? scene->findWithTag("Player") : nullptr;
}

}  // namespace velmora
