#include "world/restart_game.hpp"

#include <cstdio>

#include "platform/engine/scene_manager.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/storage/log.hpp"

namespace velmora {

namespace {

// The body's velocity, for following a fall while debugging. At debug level
// only: every physics step would otherwise add a line to the log file,
// fifty a second for as long as the level runs.
void logVelocity(engine::Vec2 velocity) {
    if (!engine::Log::enabled(engine::LogLevel::Debug)) {
        return;
    }
    char line[64];
    std::snprintf(line, sizeof line, "RestartGame velocity (%.2f, %.2f)", velocity.x, velocity.y);
    engine::Log::debug(line);
}

}  // namespace

void RestartGame::awake() {
    myBody = getComponent<engine::Rigidbody2D>();
}

void RestartGame::fixedUpdate() {
    if (myBody == nullptr) {
        return;
    }
    logVelocity(myBody->velocity());
    if (myBody->position().y < kFallOutHeight) {
        restartGame();
    }
}

void RestartGame::restartGame() {
    engine::Scenes::load(engine::Scenes::activeBuildIndex());
}

}  // namespace velmora
