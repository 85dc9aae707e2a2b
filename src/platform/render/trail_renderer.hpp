// A fading trail behind a moving object: while enabled it samples the
// object's world position after every frame's updates, and drops each point
// once it is `time` seconds of game time old, so a shorter time gives a
// shorter trail at once. Disabling it wipes the trail.
#pragma once

#include <deque>

#include "platform/engine/math.hpp"
#include "platform/render/color.hpp"
#include "platform/render/renderer.hpp"

namespace engine {

class TrailRenderer final : public Renderer {
  public:
    TrailRenderer() : Renderer(Kind::Trail) {}

    struct Point {
        Vec2 position;  // world units
        double bornAt;  // game time it was sampled
    };

    // Seconds of game time a point stays; 0 or less shows no trail.
    float time = 1.0f;
    Color color = Color::white();
    float width = 0.5f;  // world units, at the newest point
    // How far the object must have moved from the newest point before
    // another is taken, so a resting object does not pile up points.
    float minVertexDistance = 0.05f;

    // Oldest first.
    const std::deque<Point>& points() const { return points_; }
    // Game seconds since the point was sampled.
    float age(const Point& point) const;
    void clear() { points_.clear(); }

    void lateUpdate() override;
    void onDisable() override;

  private:
    std::deque<Point> points_;
};

}  // namespace engine
