// Shared by the level-world tests: a fresh engine and run state for every
// case, save files in a throw-away folder, and small helpers to build a
// headless scene with a player in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/storage/storage.hpp"
#include "scenes/game_layers.hpp"

namespace velmora::testing {

class WorldTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("velmora_world_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Storage::setDataDirectory(dataDir.string());
        resetRunState();
        defineGameLayers();
        eng = &engine::Engine::reset();
    }

    void TearDown() override {
        engine::Engine::reset();
        resetRunState();
        engine::Storage::setDataDirectory("");
        std::filesystem::remove_all(dataDir);
    }

    engine::Scene& open(const std::function<void(engine::Scene&)>& build) {
        return eng->scenes().openNow("World", 1, build);
    }

    // The object the hazards look for: tagged "Player", nothing else on it.
    static engine::GameObject& addPlayer(engine::Scene& scene, engine::Vec3 at) {
        engine::GameObject& player = scene.createObject("Player");
        player.setTag("Player");
        player.setLayer(layer::kPlayer);
        player.transform().setPosition(at);
        return player;
    }

    void frames(int n) { eng->runHeadlessFrames(n); }
    // Enough frames for at least `seconds` of game time at 1/60 s each.
    void runFor(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.999f)); }

    engine::Engine* eng = nullptr;

  private:
    static void resetRunState() {
        GameManager::ResetForTests();
        Score::ResetForTests();
        LevelManager::ResetForTests();
        UpgradeManager::ResetForTests();
    }

    std::filesystem::path dataDir;
};

}  // namespace velmora::testing
