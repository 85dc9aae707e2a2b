// Moves the level's camera after the player: towards a point ahead of the
// player in the player's own frame, held at a few fixed heights until the
// player climbs high, with critically damped smoothing. The camera freezes
// for good once the level is won.
//
// The held heights are far apart for a view 18 units tall: a spring sends
// the player from the ground up past the top of a view held at 20 before
// the camera turns to 45. So the camera never lets the player out of sight:
// where its step would leave the player's figure over the top of the view
// (under the score bar) or under its bottom, it moves just far enough to
// keep it in, never lower than its resting height (a player falling into a
// pit is not followed into it).
#pragma once

#include "core/game_status.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/camera.hpp"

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
    // What must stay in sight: the half height of the player's figure about
    // its position (world units), and how much of the view's top the
    // interface covers (canvas pixels). With no figure, nothing is kept.
    float KeepInSight = 0.0f;
    float CoveredTop = 0.0f;

    void awake() override;
    void start() override;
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
    // The camera's height moved just enough to keep the figure at `playerY`
    // in sight.
    float keptInSight(float cameraY, float playerY) const;

    float smoothTime = 0.3f;
    engine::Vec3 velocity{};
    bool stopCamera = false;
    engine::Vec3 destination{};
    engine::Subscription statusSubscription;
    engine::Ref<engine::Camera> view;
};

}  // namespace velmora
