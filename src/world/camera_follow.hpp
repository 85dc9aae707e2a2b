// Moves the level's camera after the player: towards a point ahead of the
// player in the player's own frame, held at a few fixed heights until the
// player climbs high, with critically damped smoothing. The camera freezes
// for good once the level is won.
#pragma once

#include "core/game_status.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

namespace velmora {

class CameraFollow : public engine::Component {
  public:
    // Smoothing time of the two upper bands, where the camera has to keep up
    // with a player high in the air.
    static constexpr float kUpperBandSmoothTime = 0.2f;
    static constexpr float kTopBandFloor = 65.0f;
    static constexpr float kMiddleBandHeight = 45.0f;
    static constexpr float kLowerBandHeight = 20.0f;

    // Whose position the camera follows.
    engine::Ref<engine::GameObject> myPlayer;
    // The target point in the player's frame (x ahead, y up); y is also the
    // camera's resting height in the lowest band.
    engine::Vec2 Offset{18.0f, 0.0f};

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

    void Instance_StatusChanged(GameStatus status);

    bool isStopped() const { return stopCamera; }
    // Where the camera was heading in its last step, height band applied.
    engine::Vec3 currentDestination() const { return destination; }
    engine::Vec3 currentVelocity() const { return velocity; }

  private:
    // The height the camera aims at for a target height, and how fast it gets there.
    struct Band {
        float height;
        float smoothTime;
    };
    Band bandFor(float targetHeight) const;

    float smoothTime = 0.3f;
    engine::Vec3 velocity{};
    bool stopCamera = false;
    engine::Vec3 destination{};
    engine::Subscription statusSubscription;
};

}  // namespace velmora
