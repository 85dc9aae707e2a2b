// The trail: sampled while enabled, each point gone once older than the trail time.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/trail_renderer.hpp"
#include "scene_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::TrailRenderer;
using render_test::Runner;

using TrailRendererTest = render_test::SceneTest;

// Headless tests that drive a moving object through a fixed number of frames and then look at the
// points its trail holds. Each scene puts a Runner and a TrailRenderer on one object, so the
// movement gives the trail something to sample. Pointers to the components are taken while the
// scene is built and used afterwards to change settings between runs and read the points back.
TEST_F(TrailRendererTest, PointsExpireOnceTheyAreOlderThanTheTrailTime) {
    TrailRenderer* trail = nullptr;
    build([&](Scene& s) -> GameObject& {
        GameObject& o = s.createObject("Player");
        o.addComponent<Runner>();
        trail = &o.addComponent<TrailRenderer>();
        trail->time = 0.5f;
        return o;
    });
    engine_->runHeadlessFrames(120);
    ASSERT_FALSE(trail->points().empty());
    for (const auto& p : trail->points()) {
        EXPECT_LT(trail->age(p), 0.5f);
    }
    // The run is longer than the trail: 120 frames pass, but 0.5 s holds about 30 points, which is
    // 60 frames to the second. One point either way is allowed for rounding at the edge.
    EXPECT_NEAR(static_cast<float>(trail->points().size()), 30.0f, 1.0f);
    // The newest point is at the back and is sampled after the frame's movement, so it matches
    // where the object now stands.
    EXPECT_FLOAT_EQ(trail->points().back().position.x, trail->transform().position().x);

    // A shorter time shortens the trail at the next frame.
    trail->time = 0.1f;
    engine_->runHeadlessFrames(1);
    EXPECT_NEAR(static_cast<float>(trail->points().size()), 6.0f, 1.0f);

    trail->time = 0.0f;
    engine_->runHeadlessFrames(1);
    EXPECT_TRUE(trail->points().empty());
}

TEST_F(TrailRendererTest, SamplesOnlyWhileEnabledAndNotWhileResting) {
    TrailRenderer* trail = nullptr;
    Runner* runner = nullptr;
    build([&](Scene& s) -> GameObject& {
        GameObject& o = s.createObject("Player");
        runner = &o.addComponent<Runner>();
        trail = &o.addComponent<TrailRenderer>();
        return o;
    });
    trail->setEnabled(false);
    engine_->runHeadlessFrames(30);
    EXPECT_TRUE(trail->points().empty());

    trail->setEnabled(true);
    engine_->runHeadlessFrames(30);
    EXPECT_EQ(trail->points().size(), 30u);

    runner->speed = 0.0f;
    engine_->runHeadlessFrames(30);
    // Resting adds no points, and the default trail time is long enough that none of the 30
    // expires during these frames.
    EXPECT_EQ(trail->points().size(), 30u);

    trail->setEnabled(false);
    // Disabling clears the points at once; no frame runs in between.
    EXPECT_TRUE(trail->points().empty());
}

}  // namespace
