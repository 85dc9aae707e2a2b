/*
 * Each late update turns the player's position into a target, lets bandFor replace its height and
 * eases the camera towards the result. The velocity field carries over between calls, so the
 * smoothing goes on from the last step. A status subscription made in awake sets stopCamera, and
 * nothing here clears it.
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

// The callback captures this, so the subscription must end before the component does.
void CameraFollow::onDestroy() {
    statusSubscription.reset();
}

void CameraFollow::Instance_StatusChanged(GameStatus status) {
    if (status == GameStatus::Win) {
        stopCamera = true;
    }
}

CameraFollow::Band CameraFollow::bandFor(float targetHeight) const {
    // Strict comparisons, highest band first: a target at 65 aims for 45, one at 30 for 20, and
    // one at 20 or lower for Offset.y.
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
    self.setPosition(engine::smoothDamp(current, destination, velocity, band.smoothTime,
                                        engine::Time::deltaTime()));
}

}  // namespace velmora
