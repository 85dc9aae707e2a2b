/*
 * Each late update turns the player's position and offset into a target, swaps the target's height
 * for its band's, smooths towards it and then corrects the height to keep the player in sight. The
 * smoothing velocity carries over between updates. A win reported by the game manager sets a flag
 * that ends these updates, and nothing here clears it.
 */
#include "world/camera_follow.hpp"

#include <algorithm>

#include "core/game_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"

namespace velmora {

void CameraFollow::awake() {
    statusSubscription = GameManager::Instance().Status.subscribe(
        [this](GameStatus status) { Instance_StatusChanged(status); });
}

void CameraFollow::start() {
    // The view is added beside this component once the camera is made.
    view = getComponent<engine::Camera>();
}

void CameraFollow::onDestroy() {
    // The callback captures this component, so the subscription must not outlive it.
    statusSubscription.reset();
}

void CameraFollow::Instance_StatusChanged(GameStatus status) {
    if (status == GameStatus::Win) {
        stopCamera = true;
    }
}

CameraFollow::Band CameraFollow::bandFor(float targetHeight) const {
    // Bands are tested from the top down with strict limits: a target at 50 is held at 45, one at
    // exactly 20 rests at Offset.y, and above 65 the height is followed freely.
    if (targetHeight > kTopBandFloor) {
        return {std::max(targetHeight, Offset.y), kUpperBandSmoothTime};
    }
    if (targetHeight > kMiddleBandHeight) {
        return {kMiddleBandHeight, kUpperBandSmoothTime};
    }
    if (targetHeight > kLowerBandHeight) {
        return {kLowerBandHeight, smoothTime};
    }
    return {Offset.y, smoothTime};
}

void CameraFollow::lateUpdate() {
    if (stopCamera) {
        return;
    }
    const engine::GameObject* player = myPlayer.get();
    if (player == nullptr) {
        return;
    }
    engine::Transform& self = transform();
    const engine::Vec3 current = self.position();
    // The offset lives in the player's frame, so a mirrored or scaled player
    // moves the target with it; the camera never moves in depth.
    destination = player->transform().transformPoint({Offset.x, Offset.y, current.z});
    destination.z = current.z;
    const Band band = bandFor(destination.y);
    destination.y = band.height;
    const float deltaTime = engine::Time::deltaTime();
    engine::Vec3 next =
        engine::smoothDamp(current, destination, velocity, band.smoothTime, deltaTime);
    const float kept = keptInSight(next.y, player->transform().position().y);
    if (kept != next.y) {
        next.y = kept;
        // The smoothing goes on from the way the camera really moves.
        velocity.y = deltaTime > 0.0f ? (next.y - current.y) / deltaTime : 0.0f;
    }
    self.setPosition(next);
}

float CameraFollow::keptInSight(float cameraY, float playerY) const {
    const engine::Camera* camera = view.get();
    if (camera == nullptr || KeepInSight <= 0.0f) {
        return cameraY;
    }
    const float half = camera->orthographicSize;
    const float top = cameraY + half - CoveredTop / camera->pixelsPerUnit();
    const float bottom = cameraY - half;
    // With the camera at 20, a half height of 9, nothing covered and a figure of 2, a player at 30
    // needs 32 against a top of 29, so the camera rises to 23.
    if (playerY + KeepInSight > top) {
        return cameraY + (playerY + KeepInSight - top);
    }
    if (playerY - KeepInSight < bottom) {
        // The floor is the lower of the two heights, so a camera already below its resting height
        // is not lifted by this step.
        return std::max(cameraY - (bottom - (playerY - KeepInSight)), std::min(cameraY, Offset.y));
    }
    return cameraY;
}

}  // namespace velmora
