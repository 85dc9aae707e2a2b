/*
 * Samples the object's position into a queue ordered by age, so expired points can be dropped from
 * the front alone.
 */
#include "platform/render/trail_renderer.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"

namespace engine {

float TrailRenderer::age(const Point& point) const {
    return static_cast<float>(Time::time() - point.bornAt);
}

void TrailRenderer::lateUpdate() {
    Vec2 here = transform().position().xy();
    if (points_.empty() || distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back(Point{here, Time::time()});
    }
    // Negated so that a `time` of 0 also removes the point just added, whose age is 0.
    while (!points_.empty() && !(age(points_.front()) < time)) {
        points_.pop_front();
    }
}

void TrailRenderer::onDisable() {
    clear();
}

}  // namespace engine
